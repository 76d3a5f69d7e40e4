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

#include <bitset>
#include <cstddef>
#include <string_view>

namespace xmt::detail {
namespace {

// Longer paths find nothing: no widget tree is that deep.
constexpr std::size_t kMaxComponents = 127;
// Bit i set: the first i components are matched by the chain of widgets
// above the one being visited.
using States = std::bitset<kMaxComponents + 1>;

bool is_separator(char c) {
    return c == '.' || c == '*';
}

// The number of components of "a.b*c", 0 when one is empty ("a..b", a
// trailing separator).  A run of separators with a "*" in it binds the
// component after it loosely.
std::size_t count_components(std::string_view path) {
    std::size_t n = 0, i = 0;
    while (i < path.size()) {
        bool loose = false;
        std::size_t seps = 0;
        for (; i < path.size() && is_separator(path[i]); ++i, ++seps) loose = loose || path[i] == '*';
        // Two tight separators in a row leave a component out.
        if (seps > 1 && !loose) return 0;
        std::size_t start = i;
        while (i < path.size() && !is_separator(path[i])) ++i;
        if (i == start) return 0;
        ++n;
    }
    return n;
}

XrmQuark any_quark() {
    static const XrmQuark q = XrmPermStringToQuark("?");
    return q;
}

// Names and classes compare as quarks, as Xt's own lookup does.
class Search {
public:
    Search(const XrmQuark *names, const XrmBinding *bindings, std::size_t n)
        : names_(names), bindings_(bindings), n_(n), any_(any_quark()) {}

    Widget run(Widget root) {
        States start;
        start.set(0);
        visit_children(root, start, 1);
        return best_;
    }

private:
    bool fits(std::size_t i, Widget w) const {
        return names_[i] == any_ || names_[i] == w->core.xrm_name || names_[i] == XtClass(w)->core_class.xrm_class;
    }

    void visit(Widget w, const States &states, unsigned depth) {
        if (best_ && depth >= best_depth_) return;  // nothing below can win
        States next;
        for (std::size_t i = 0; i < n_; ++i) {
            if (!states[i]) continue;
            if (bindings_[i] == XrmBindLoosely) next.set(i);  // w is one of the skipped levels
            if (fits(i, w)) next.set(i + 1);
        }
        if (next[n_]) {
            best_ = w;
            best_depth_ = depth;
            return;
        }
        if (next.any()) visit_children(w, next, depth + 1);
    }

    void visit_children(Widget w, const States &states, unsigned depth) {
        if (XtIsComposite(w)) {
            CompositeWidget cw = reinterpret_cast<CompositeWidget>(w);
            for (Cardinal i = 0; i < cw->composite.num_children; ++i) visit(cw->composite.children[i], states, depth);
        }
        if (XtIsWidget(w)) {
            for (Cardinal i = 0; i < w->core.num_popups; ++i) visit(w->core.popup_list[i], states, depth);
        }
    }

    const XrmQuark *names_;
    const XrmBinding *bindings_;
    std::size_t n_;
    XrmQuark any_;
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

    std::size_t mods = 0;
    while (mods < path.size() && (path[mods] == '^' || path[mods] == '~')) ++mods;

    Widget base = ref;
    if (mods == 0) {
        while (XtParent(base)) base = XtParent(base);
    } else {
        // Modifiers act like unary operators: the one nearest the name first.
        for (std::size_t i = mods; i-- > 0 && base;) base = path[i] == '^' ? XtParent(base) : nearest_shell(base);
        if (!base) return nullptr;
    }
    path.remove_prefix(mods);
    if (path.empty()) return mods ? base : nullptr;

    std::size_t n = count_components(path);
    if (n == 0 || n > kMaxComponents) return nullptr;
    XrmBinding bindings[kMaxComponents + 1];
    XrmQuark names[kMaxComponents + 1];
    XrmStringToBindingQuarkList(name + mods, bindings, names);
    return Search(names, bindings, n).run(base);
}
