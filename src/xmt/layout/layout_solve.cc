// The solver of layout_solve.h: the preferred and minimum size of every
// item bottom-up, then the placement of every item top-down, each box
// sharing its extra or missing room among its items (distribute()) and each
// item's caption, frame and margins taken from its rectangle (undecorate()).
// Plain C++ over the item vector; the widget builds the items from its
// children (layout_geometry.cc) and applies the placements.
#include "layout_solve.h"

#include <algorithm>
#include <numeric>

namespace xmt::layout {

namespace {

struct Insets {
    int left = 0, right = 0, top = 0, bottom = 0;
};

// Thickness plus frame margin on each side that frame_on reports for the decor, and 0 on the
// others; e.g. thickness 2 and margin 3 give 5 on each framed side.
Insets frame_insets(const Decor &d) {
    int t = d.frame_thickness + d.frame_margin;
    return {d.frame_on(FrameType::Left) ? t : 0, d.frame_on(FrameType::Right) ? t : 0,
            d.frame_on(FrameType::Top) ? t : 0, d.frame_on(FrameType::Bottom) ? t : 0};
}

bool side_is_horizontal(Edge s) {
    return s == Edge::Left || s == Edge::Right;
}

// The item's outer extent around a core of `core`.
Extent decorate(Extent core, const Decor &d) {
    Insets f = frame_insets(d);
    Extent e = core;
    auto add_frame = [&] {
        e.width += f.left + f.right;
        e.height += f.top + f.bottom;
    };
    if (d.frame_at != FramePosition::Outside) add_frame();
    if (d.caption) {
        if (side_is_horizontal(d.caption_side)) {
            e.width += d.caption_width + d.caption_margin;
            e.height = std::max(e.height, d.caption_height);
        } else {
            e.height += d.caption_height + d.caption_margin;
            e.width = std::max(e.width, d.caption_width);
        }
    }
    if (d.frame_at == FramePosition::Outside) add_frame();
    e.width += 2 * d.margin_width;
    e.height += 2 * d.margin_height;
    return e;
}

// Width and height never go below 0, so an item given less room than its decorations gets an empty
// rectangle; x and y still move by the left and top insets.
Rect inset(Rect r, const Insets &in) {
    r.x += in.left;
    r.y += in.top;
    r.width = std::max(0, r.width - in.left - in.right);
    r.height = std::max(0, r.height - in.top - in.bottom);
    return r;
}

// room - size may be negative, which puts a centred or end-flush item before `start`. With start
// 10, room 100 and size 30, FlushRight gives 80 and Centered 45.
int justify(int start, int room, int size, Justify a) {
    switch (a) {
    case Justify::FlushLeft: return start;
    case Justify::FlushRight: return start + room - size;
    case Justify::Centered: break;
    }
    return start + (room - size) / 2;
}

// Frame rectangle, caption rectangle and core of an item placed at `outer`.
void undecorate(const Decor &d, Rect outer, Placement &p) {
    p.outer = outer;
    Rect r = inset(outer, {d.margin_width, d.margin_width, d.margin_height, d.margin_height});
    Insets f = frame_insets(d);
    if (d.framed() && d.frame_at == FramePosition::Outside) {
        p.frame = r;
        r = inset(r, f);
    }
    if (d.caption) {
        Rect cap;
        int cm = d.caption_margin;
        switch (d.caption_side) {
        case Edge::Left:
            cap = {r.x, 0, d.caption_width, d.caption_height};
            r = inset(r, {d.caption_width + cm, 0, 0, 0});
            break;
        case Edge::Right:
            cap = {r.x + r.width - d.caption_width, 0, d.caption_width, d.caption_height};
            r = inset(r, {0, d.caption_width + cm, 0, 0});
            break;
        case Edge::Top:
            cap = {0, r.y, d.caption_width, d.caption_height};
            r = inset(r, {0, 0, d.caption_height + cm, 0});
            break;
        case Edge::Bottom:
            cap = {0, r.y + r.height - d.caption_height, d.caption_width, d.caption_height};
            r = inset(r, {0, 0, 0, d.caption_height + cm});
            break;
        }
        if (side_is_horizontal(d.caption_side))
            cap.y = justify(r.y, r.height, d.caption_height, d.caption_justify);
        else
            cap.x = justify(r.x, r.width, d.caption_width, d.caption_justify);
        p.caption = cap;
    }
    if (d.framed() && d.frame_at != FramePosition::Outside) {
        p.frame = r;
        if (d.frame_at == FramePosition::Through && d.caption) {
            // The caption's side of the frame runs through the caption's middle.
            int half = d.caption_margin + (side_is_horizontal(d.caption_side) ? d.caption_width : d.caption_height) / 2;
            switch (d.caption_side) {
            case Edge::Left:
                p.frame.x -= half;
                p.frame.width += half;
                break;
            case Edge::Right: p.frame.width += half; break;
            case Edge::Top:
                p.frame.y -= half;
                p.frame.height += half;
                break;
            case Edge::Bottom: p.frame.height += half; break;
            }
        }
        r = inset(r, f);
    }
    p.core = r;
}

// Holds one solve's memoised extents; solve() moves placements_ out, so each Solver answers a
// single call.
class Solver {
public:
    explicit Solver(const std::vector<Item> &items)
        : items_(items), pref_(items.size()), min_(items.size()), state_(items.size(), 0), placements_(items.size()) {}

    Extent preferred(int i) {
        measure(i);
        return pref_[i];
    }

    // An out-of-range root gives placements left as value-initialised, with none marked placed.
    std::vector<Placement> solve(int root, Rect area) {
        if (valid(root)) {
            measure(root);
            std::vector<char> seen(items_.size(), 0);
            place(root, area, seen);
        }
        return std::move(placements_);
    }

private:
    bool valid(int i) const { return i >= 0 && static_cast<std::size_t>(i) < items_.size(); }

    static int along(Extent e, Axis a) { return a == Axis::Horizontal ? e.width : e.height; }
    static int across(Extent e, Axis a) { return a == Axis::Horizontal ? e.height : e.width; }

    // Preferred and minimum outer extents; a box met again on its own path
    // (a cycle) counts as empty.
    void measure(int i) {
        // Memoised by state_: 2 returns at once, and 1 means the item is already on the current
        // path, so a cycle measures as empty. A leaf's minimum never exceeds its preferred size,
        // and any item without a positive shrink has a minimum equal to its preferred size.
        if (state_[i] == 2) return;
        if (state_[i] == 1) {
            pref_[i] = min_[i] = {};
            return;
        }
        state_[i] = 1;
        const Item &it = items_[i];
        Extent core, core_min;
        if (!it.box) {
            core = {std::max(0, it.width), std::max(0, it.height)};
            core_min = {std::min(core.width, std::max(0, it.min_width)),
                        std::min(core.height, std::max(0, it.min_height))};
        } else {
            int n = 0, sum = 0, sum_min = 0, max_al = 0, max_al_min = 0, cross = 0, cross_min = 0;
            for (int k : it.items) {
                // A kid already being measured is on the path above, so it is neither measured nor
                // counted in n.
                if (!valid(k) || state_[k] == 1) continue;
                measure(k);
                ++n;
                sum += along(pref_[k], it.axis);
                sum_min += along(min_[k], it.axis);
                max_al = std::max(max_al, along(pref_[k], it.axis));
                max_al_min = std::max(max_al_min, along(min_[k], it.axis));
                cross = std::max(cross, across(pref_[k], it.axis));
                cross_min = std::max(cross_min, across(min_[k], it.axis));
            }
            int gaps = n > 1 ? (n - 1) * it.space : 0;
            // Equal makes every item as long as the longest, e.g. lengths 30, 50 and 40 with space
            // 5 give 3 * 50 + 10 = 160 instead of 130.
            if (it.equal) {
                sum = n * max_al;
                sum_min = n * max_al_min;
            }
            if (it.axis == Axis::Horizontal) {
                core = {sum + gaps, cross};
                core_min = {sum_min + gaps, cross_min};
            } else {
                core = {cross, sum + gaps};
                core_min = {cross_min, sum_min + gaps};
            }
        }
        if (it.shrink <= 0) core_min = core;
        pref_[i] = decorate(core, it.decor);
        min_[i] = decorate(core_min, it.decor);
        state_[i] = 2;
    }

    // `seen` makes the first placement of an item win when it appears in two boxes or in a cycle.
    // Only kids measured under this root take part, and each keeps its order in the box.
    void place(int i, Rect outer, std::vector<char> &seen) {
        if (seen[i]) return;
        seen[i] = 1;
        const Item &it = items_[i];
        Placement &p = placements_[i];
        p.placed = true;
        undecorate(it.decor, outer, p);
        if (!it.box) return;

        std::vector<int> kids;
        for (int k : it.items)
            if (valid(k) && !seen[k] && state_[k] == 2) kids.push_back(k);
        if (kids.empty()) return;
        const Rect core = p.core;
        const int n = static_cast<int>(kids.size());
        const bool horiz = it.axis == Axis::Horizontal;
        const int room = horiz ? core.width : core.height;
        const int cross_room = horiz ? core.height : core.width;

        int max_pref = 0;
        for (int k : kids) max_pref = std::max(max_pref, along(pref_[k], it.axis));
        std::vector<int> size(n), gap(n > 1 ? n - 1 : 0, it.space);
        int total = it.space * (n - 1);
        for (int j = 0; j < n; ++j) {
            size[j] = it.equal ? max_pref : along(pref_[kids[j]], it.axis);
            total += size[j];
        }
        // Extra room goes by weight to the kids (their stretch) and then to the gaps (the box's
        // item_stretch); when every weight is 0, distribute gives nothing and the room is left
        // after the last kid.
        int extra = room - total;
        if (extra > 0) {
            std::vector<int> w;
            for (int k : kids) w.push_back(std::max(0, items_[k].stretch));
            for (std::size_t g = 0; g < gap.size(); ++g) w.push_back(std::max(0, it.item_stretch));
            std::vector<int> share = distribute(extra, w);
            for (int j = 0; j < n; ++j) size[j] += share[j];
            for (std::size_t g = 0; g < gap.size(); ++g) gap[g] += share[n + g];
        } else if (extra < 0) {
            shrink(kids, it.axis, size, -extra);
        }

        int pos = horiz ? core.x : core.y;
        for (int j = 0; j < n; ++j) {
            const int k = kids[j];
            const Item &ki = items_[k];
            int pc = across(pref_[k], it.axis), mc = across(min_[k], it.axis);
            int cs;
            // Across the box, a stretching kid fills the room and any other keeps its preferred
            // size and is centred; when the room is short, a shrinking kid goes down no lower than
            // its minimum. For example, room 50, preferred 30 and no stretch give 30 with offset
            // 10.
            if (cross_room >= pc)
                cs = ki.stretch > 0 ? cross_room : pc;
            else
                cs = ki.shrink > 0 ? std::max(mc, cross_room) : pc;
            int off = cs < cross_room ? (cross_room - cs) / 2 : 0;
            Rect r = horiz ? Rect{pos, core.y + off, size[j], cs} : Rect{core.x + off, pos, cs, size[j]};
            place(k, r, seen);
            pos += size[j] + (j + 1 < n ? gap[j] : 0);
        }
    }

    // Takes `need` pixels from the items by their shrink, down to their
    // minimum sizes; what cannot be taken is left (the box overflows).
    void shrink(const std::vector<int> &kids, Axis axis, std::vector<int> &size, int need) {
        const int n = static_cast<int>(kids.size());
        std::vector<int> slack(n);
        for (int j = 0; j < n; ++j) slack[j] = std::max(0, size[j] - along(min_[kids[j]], axis));
        while (need > 0) {
            std::vector<int> w(n, 0);
            bool any = false;
            for (int j = 0; j < n; ++j)
                if (slack[j] > 0 && items_[kids[j]].shrink > 0) {
                    w[j] = items_[kids[j]].shrink;
                    any = true;
                }
            if (!any) break;
            std::vector<int> share = distribute(need, w);
            int taken = 0;
            for (int j = 0; j < n; ++j) {
                int cut = std::min(share[j], slack[j]);
                size[j] -= cut;
                slack[j] -= cut;
                taken += cut;
            }
            if (taken == 0) break;
            need -= taken;
        }
    }

    const std::vector<Item> &items_;
    std::vector<Extent> pref_, min_;
    std::vector<char> state_;  // 0 new, 1 being measured, 2 done
    std::vector<Placement> placements_;
};

}  // namespace

// Rounds the running sum rather than each share, so when some weight is positive the shares add up
// exactly to `amount`. For example, 10 over weights 1, 1, 1 gives cumulative 3, 6, 10 and shares
// 3, 3, 4. A negative weight counts as 0 and gets 0; amount * cum is computed in long long.
std::vector<int> distribute(int amount, const std::vector<int> &weights) {
    std::vector<int> out(weights.size(), 0);
    long long total = 0;
    for (int w : weights) total += std::max(0, w);
    if (total == 0) return out;
    long long cum = 0;
    long long given = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        cum += std::max(0, weights[i]);
        long long upto = amount * cum / total;
        out[i] = static_cast<int>(upto - given);
        given = upto;
    }
    return out;
}

// An out-of-range root gives a zero extent without building a Solver.
Extent preferred_size(const std::vector<Item> &items, int root) {
    if (root < 0 || static_cast<std::size_t>(root) >= items.size()) return {};
    return Solver(items).preferred(root);
}

// Returns one placement for each item; items not reached from `root` keep placed false.
std::vector<Placement> solve(const std::vector<Item> &items, int root, Rect area) {
    return Solver(items).solve(root, area);
}

}  // namespace xmt::layout
