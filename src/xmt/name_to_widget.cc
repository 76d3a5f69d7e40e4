// XmtNameToWidget: finding a widget by a resource-style name path.
//
// The rules are listed with the declaration in <Xmt/Xmt.h>.  In short: an
// optional run of "^" / "~" modifiers picks the widget to search below
// (without them, the root of the reference widget's tree); the rest is a
// resource name whose components are bound tightly (".") or loosely ("*"),
// each an instance name, a class name or "?".  Of all the widgets whose
// chain below the search root fits the path, the one nearest that root
// wins, and among equally near ones the first in a depth-first walk that
// takes ordinary children before pop-up children.
#include <Xmt/Xmt.h>

#include <X11/IntrinsicP.h>

#include <cstring>
#include <string_view>
#include <vector>

namespace xmt::detail {
namespace {

struct Component {
    std::string_view name;
    bool loose;  // preceded by "*": any number of levels may come first
};

// Splits "a.b*c" into components; false on an empty component ("a..b",
// a trailing separator).
bool split_path(std::string_view path, std::vector<Component> &out) {
    size_t i = 0;
    while (i < path.size()) {
        bool loose = false;
        size_t seps = 0;
        while (i < path.size() && (path[i] == '.' || path[i] == '*')) {
            loose = loose || path[i] == '*';
            ++i;
            ++seps;
        }
        // Two tight separators in a row leave a component out.
        if (seps > 1 && !loose) return false;
        size_t start = i;
        while (i < path.size() && path[i] != '.' && path[i] != '*') ++i;
        if (i == start) return false;
        out.push_back({path.substr(start, i - start), loose});
    }
    return true;
}

bool fits(const Component &c, Widget w) {
    if (c.name == "?") return true;
    if (c.name == XtName(w)) return true;
    const char *class_name = XtClass(w)->core_class.class_name;
    return class_name && c.name == class_name;
}

class Search {
public:
    explicit Search(const std::vector<Component> &path) : path_(path) {}

    Widget run(Widget root) {
        std::vector<char> start(path_.size() + 1, 0);
        start[0] = 1;
        visit_children(root, start, 1);
        return best_;
    }

private:
    // `states[i]` set: the first i components are matched by the chain
    // above the children of the widget being visited.
    void visit(Widget w, const std::vector<char> &states, unsigned depth) {
        if (best_ && depth >= best_depth_) return;  // nothing below can win
        const size_t n = path_.size();
        std::vector<char> next(n + 1, 0);
        bool alive = false;
        for (size_t i = 0; i < n; ++i) {
            if (!states[i]) continue;
            if (path_[i].loose) next[i] = 1;  // w is one of the skipped levels
            if (fits(path_[i], w)) next[i + 1] = 1;
        }
        if (next[n]) {
            best_ = w;
            best_depth_ = depth;
            return;
        }
        for (size_t i = 0; i < n; ++i) alive = alive || next[i];
        if (alive) visit_children(w, next, depth + 1);
    }

    void visit_children(Widget w, const std::vector<char> &states, unsigned depth) {
        if (XtIsComposite(w)) {
            CompositeWidget cw = reinterpret_cast<CompositeWidget>(w);
            for (Cardinal i = 0; i < cw->composite.num_children; ++i)
                visit(cw->composite.children[i], states, depth);
        }
        if (XtIsWidget(w)) {
            for (Cardinal i = 0; i < w->core.num_popups; ++i) visit(w->core.popup_list[i], states, depth);
        }
    }

    const std::vector<Component> &path_;
    Widget best_ = nullptr;
    unsigned best_depth_ = 0;
};

Widget nearest_shell(Widget w) {
    while (w && !XtIsShell(w)) w = XtParent(w);
    return w;
}

}  // namespace
}  // namespace xmt::detail

extern "C" Widget XmtNameToWidget(Widget ref, String name) {
    using namespace xmt::detail;
    if (!ref || !name) return nullptr;
    std::string_view path(name);

    size_t mods = 0;
    while (mods < path.size() && (path[mods] == '^' || path[mods] == '~')) ++mods;

    Widget base = ref;
    if (mods == 0) {
        while (XtParent(base)) base = XtParent(base);
    } else {
        // Modifiers act like unary operators: the one nearest the name first.
        for (size_t i = mods; i-- > 0 && base;) base = path[i] == '^' ? XtParent(base) : nearest_shell(base);
        if (!base) return nullptr;
    }
    path.remove_prefix(mods);
    if (path.empty()) return mods ? base : nullptr;

    std::vector<Component> components;
    if (!split_path(path, components)) return nullptr;
    return Search(components).run(base);
}
