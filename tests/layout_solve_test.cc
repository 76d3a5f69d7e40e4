// The layout solver on its own: no X.
#include "harness/harness.h"

#include "layout/layout_solve.h"

#include <numeric>

namespace {

using namespace xmt::layout;

Item leaf(int w, int h, int stretch = 1, int shrink = 1) {
    Item it;
    it.width = w;
    it.height = h;
    it.stretch = stretch;
    it.shrink = shrink;
    return it;
}

Item box(Axis axis, std::vector<int> items, int space = 0) {
    Item it;
    it.box = true;
    it.axis = axis;
    it.items = std::move(items);
    it.space = space;
    return it;
}

Decor framed_caption(int cw, int ch) {
    Decor d;
    d.caption = true;
    d.caption_width = cw;
    d.caption_height = ch;
    d.caption_margin = 2;
    d.frame = FrameType::Box;
    d.frame_margin = 2;
    d.frame_thickness = 2;
    return d;
}

TEST(LayoutSolve, DistributeSplitsExactlyByWeight) {
    struct Case {
        int amount;
        std::vector<int> weights;
        std::vector<int> expected;
    } cases[] = {
        {10, {1, 1}, {5, 5}},    {10, {1, 0, 1}, {5, 0, 5}}, {7, {1, 1, 1}, {2, 2, 3}}, {9, {1, 2}, {3, 6}},
        {-10, {1, 3}, {-2, -8}}, {5, {0, 0}, {0, 0}},        {0, {1, 2}, {0, 0}},
    };
    for (const Case &c : cases) {
        std::vector<int> got = distribute(c.amount, c.weights);
        EXPECT_EQ(got, c.expected) << "amount " << c.amount;
        if (std::accumulate(c.weights.begin(), c.weights.end(), 0) > 0) {
            EXPECT_EQ(std::accumulate(got.begin(), got.end(), 0), c.amount);
        }
    }
}

// One captioned, framed item: caption left and vertically centred, the frame
// inside the caption, the core inside the frame margin.
TEST(LayoutSolve, CaptionAndFrameAroundACore) {
    std::vector<Item> items{box(Axis::Horizontal, {1}), leaf(60, 12)};
    items[1].decor = framed_caption(54, 10);
    Extent pref = preferred_size(items, 0);
    EXPECT_EQ(pref.width, 54 + 2 + 2 + 2 + 60 + 2 + 2);
    EXPECT_EQ(pref.height, 2 + 2 + 12 + 2 + 2);

    auto p = solve(items, 0, {5, 5, pref.width, pref.height});
    ASSERT_TRUE(p[1].placed);
    EXPECT_EQ(p[1].outer, (Rect{5, 5, 124, 20}));
    EXPECT_EQ(p[1].caption, (Rect{5, 5 + 5, 54, 10}));
    EXPECT_EQ(p[1].frame, (Rect{5 + 56, 5, 68, 20}));
    EXPECT_EQ(p[1].core, (Rect{5 + 56 + 4, 5 + 4, 60, 12}));
}

TEST(LayoutSolve, CaptionSidesAndFramePositions) {
    struct Case {
        Edge side;
        FramePosition at;
        Extent pref;
        Rect caption, frame, core;
    } cases[] = {
        // caption 10x6, margin 2; frame thickness 2 + margin 2; core 20x10
        {Edge::Left, FramePosition::Inside, {40, 18}, {0, 6, 10, 6}, {12, 0, 28, 18}, {16, 4, 20, 10}},
        {Edge::Right, FramePosition::Inside, {40, 18}, {30, 6, 10, 6}, {0, 0, 28, 18}, {4, 4, 20, 10}},
        {Edge::Top, FramePosition::Inside, {28, 26}, {9, 0, 10, 6}, {0, 8, 28, 18}, {4, 12, 20, 10}},
        {Edge::Bottom, FramePosition::Inside, {28, 26}, {9, 20, 10, 6}, {0, 0, 28, 18}, {4, 4, 20, 10}},
        {Edge::Left, FramePosition::Outside, {40, 18}, {4, 6, 10, 6}, {0, 0, 40, 18}, {16, 4, 20, 10}},
        {Edge::Top, FramePosition::Through, {28, 26}, {9, 0, 10, 6}, {0, 3, 28, 23}, {4, 12, 20, 10}},
    };
    for (const Case &c : cases) {
        std::vector<Item> items{leaf(20, 10)};
        items[0].decor = framed_caption(10, 6);
        items[0].decor.caption_side = c.side;
        items[0].decor.frame_at = c.at;
        Extent pref = preferred_size(items, 0);
        SCOPED_TRACE(static_cast<int>(c.side) * 10 + static_cast<int>(c.at));
        EXPECT_EQ(pref.width, c.pref.width);
        EXPECT_EQ(pref.height, c.pref.height);
        auto p = solve(items, 0, {0, 0, pref.width, pref.height});
        EXPECT_EQ(p[0].caption, c.caption);
        EXPECT_EQ(p[0].frame, c.frame);
        EXPECT_EQ(p[0].core, c.core);
    }
}

// A row of two leaves in a column with a third: rectangles, spaces and the
// cross-axis fill.
TEST(LayoutSolve, NestedBoxesPlaceItemsInOrder) {
    std::vector<Item> items{box(Axis::Vertical, {1, 4}, 3), box(Axis::Horizontal, {2, 3}, 5), leaf(10, 8),
                            leaf(20, 4, 0, 0), leaf(50, 6)};
    Extent pref = preferred_size(items, 0);
    EXPECT_EQ(pref.width, 50);
    EXPECT_EQ(pref.height, 8 + 3 + 6);
    auto p = solve(items, 0, {0, 0, 50, 17});
    // The row gets the column's width; its extra 15 px go to the stretchable
    // leaf and the gap (item stretch 0 here: all to the leaf).
    EXPECT_EQ(p[1].outer, (Rect{0, 0, 50, 8}));
    EXPECT_EQ(p[2].outer, (Rect{0, 0, 25, 8}));
    // Not stretchable: keeps 20x4, centred across.
    EXPECT_EQ(p[3].outer, (Rect{30, 2, 20, 4}));
    EXPECT_EQ(p[4].outer, (Rect{0, 11, 50, 6}));
}

TEST(LayoutSolve, StretchIsProportionalAndIncludesGaps) {
    std::vector<Item> items{box(Axis::Horizontal, {1, 2, 3}, 2), leaf(10, 5, 1), leaf(10, 5, 3), leaf(10, 5, 0)};
    items[0].item_stretch = 1;
    // preferred 34; 24 extra over weights 1, 3, 0 and two gaps of 1 each
    auto p = solve(items, 0, {0, 0, 58, 5});
    EXPECT_EQ(p[1].outer.width, 10 + 4);
    EXPECT_EQ(p[2].outer.width, 10 + 12);
    EXPECT_EQ(p[3].outer.width, 10);
    EXPECT_EQ(p[2].outer.x, 14 + 2 + 4);
    EXPECT_EQ(p[3].outer.x + p[3].outer.width, 58 - 0);
}

TEST(LayoutSolve, ShrinkStopsAtMinimum) {
    std::vector<Item> items{box(Axis::Horizontal, {1, 2, 3}), leaf(40, 5, 1, 1), leaf(40, 5, 1, 1), leaf(40, 5, 1, 0)};
    items[1].min_width = 30;
    items[2].min_width = 5;
    // 120 preferred, 60 available: 60 to take; the first gives at most 10,
    // the third nothing, so the second gives the rest.
    auto p = solve(items, 0, {0, 0, 60, 5});
    EXPECT_EQ(p[1].outer.width, 30);
    EXPECT_EQ(p[2].outer.width, 5);
    EXPECT_EQ(p[3].outer.width, 40);
    // Far too small: everything at its minimum, the box overflows.
    p = solve(items, 0, {0, 0, 10, 5});
    EXPECT_EQ(p[1].outer.width + p[2].outer.width + p[3].outer.width, 30 + 5 + 40);
}

TEST(LayoutSolve, EqualBoxGivesEveryItemTheLargestSize) {
    std::vector<Item> items{box(Axis::Vertical, {1, 2}), leaf(10, 4, 0), leaf(10, 9, 0)};
    items[0].equal = true;
    EXPECT_EQ(preferred_size(items, 0).height, 18);
    auto p = solve(items, 0, {0, 0, 10, 18});
    EXPECT_EQ(p[1].outer, (Rect{0, 0, 10, 9}));
    EXPECT_EQ(p[2].outer, (Rect{0, 9, 10, 9}));
}

// A box that contains itself, or an index out of range, must not hang or
// crash the solver; the item met again is left out.
TEST(LayoutSolve, CyclesAndBadIndicesAreLeftOut) {
    std::vector<Item> items{box(Axis::Vertical, {1, 7, -1}), box(Axis::Horizontal, {0, 2}), leaf(5, 5)};
    Extent pref = preferred_size(items, 0);
    EXPECT_EQ(pref.width, 5);
    EXPECT_EQ(pref.height, 5);
    auto p = solve(items, 0, {0, 0, 5, 5});
    EXPECT_TRUE(p[2].placed);
    EXPECT_EQ(preferred_size(items, 9).width, 0);
}

}  // namespace
