// The tool's window end to end: build/korvalene under Xvfb with a private
// /dev/isdninfo (an empty file: the tool reads EOF, stops watching and
// stays up), its geometry and drawing read from outside, and what user
// resources and app-defaults files do to it.
#include "harness/harness.h"

#include <algorithm>
#include <memory>

namespace {

struct Label {
    int x, y, width, height;
};

// Runs the tool with `args` and `env`; returns its windows once the layout
// holds `expected_labels` label windows (the layout's children, in the
// order of creation).
struct Tool {
    harness::TempDir dir;
    std::unique_ptr<harness::Child> child;
    Window shell = 0;
    harness::WindowInfo layout;
    std::vector<Label> labels;

    Tool(const std::vector<std::string> &args = {}, std::vector<std::pair<std::string, std::string>> env = {},
         std::size_t expected_labels = 8) {
        std::string node = dir.write("isdninfo", "");
        harness::Command cmd;
        cmd.argv = {harness::source_path("scripts/with-isdninfo"), node, harness::korvalene_binary()};
        cmd.argv.insert(cmd.argv.end(), args.begin(), args.end());
        // No app-defaults file of the class and no user file unless the
        // test gives one.
        auto set_default = [&](const std::string &name, const std::string &value) {
            for (const auto &kv : env)
                if (kv.first == name) return;
            env.emplace_back(name, value);
        };
        set_default("XAPPLRESDIR", dir.path() + "/");
        set_default("XFILESEARCHPATH", dir.path() + "/%N");
        cmd.env = env;
        child = std::make_unique<harness::Child>(cmd);
        shell = harness::wait_for_window("korvalene");
        if (!shell) return;
        harness::wait_until([&] {
            auto tree = harness::window_tree(shell);
            return tree.size() == expected_labels + 1 &&
                   std::all_of(tree.begin(), tree.end(), [](const auto &w) { return w.viewable; });
        });
        auto tree = harness::window_tree(shell);
        if (tree.empty()) return;
        layout = tree[0];
        // Xt realizes children last first, so the stacking order from the
        // bottom is the reverse of creation.
        for (std::size_t i = tree.size() - 1; i >= 1; --i)
            labels.push_back({tree[i].x - layout.x, tree[i].y - layout.y, tree[i].width, tree[i].height});
    }
    std::string errors() const { return child->errors(); }
};

// The sum of the three channels of a 0xRRGGBB pixel.
int brightness(unsigned long p) {
    return ((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff);
}

class ToolWindow : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        harness::ServerOptions o;
        o.dpi = GetParam();
        harness::x_display(o);
    }
};

// At 1280x1024 the integer rule gives 3 px/mm at 96 dpi and 4 at 120.
TEST_P(ToolWindow, EightLabelsInTwoCaptionedFramedRows) {
    const int ppmm = GetParam() == 96 ? 3 : 4;
    Tool tool;
    ASSERT_NE(tool.shell, 0u) << tool.errors();
    ASSERT_EQ(tool.labels.size(), 8u) << tool.errors();
    EXPECT_EQ(tool.errors(), "");
    const int widths[] = {20, 25, 50, 20};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const Label &l = tool.labels[i];
        EXPECT_EQ(l.width, widths[i % 4] * ppmm);
        EXPECT_EQ(l.height, ppmm == 3 ? 12 : 16);
        // Rows: slot 0 above slot 1, the same x for the same place.
        EXPECT_EQ(l.y, tool.labels[i % 4 + (i / 4) * 4].y);
        if (i >= 4) {
            EXPECT_GT(l.y, tool.labels[i - 4].y + tool.labels[i - 4].height);
            EXPECT_EQ(l.x, tool.labels[i - 4].x);
        }
        if (i % 4) {
            EXPECT_GT(l.x, tool.labels[i - 1].x + tool.labels[i - 1].width);
        }
    }

    // Drawing: each label's frame (2 px margin, 2 px etched out) has a light
    // outer corner and a dark one inside it; the caption's ink is left of it.
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const Label &l = tool.labels[i];
        const int fx = tool.layout.x + l.x - 4, fy = tool.layout.y + l.y - 4;
        unsigned long bg = harness::root_pixel(fx - 1, fy - 1);
        unsigned long outer = harness::root_pixel(fx, fy), inner = harness::root_pixel(fx + 1, fy + 1);
        EXPECT_GT(brightness(outer), brightness(bg));
        EXPECT_LT(brightness(inner), brightness(bg));
        unsigned long far_outer = harness::root_pixel(fx + l.width + 7, fy + l.height + 7);
        EXPECT_LT(brightness(far_outer), brightness(bg));
        int ink = 0;
        for (int x = fx - 26; x < fx - 2; ++x)
            for (int y = fy; y < fy + l.height + 8; ++y)
                if (brightness(harness::root_pixel(x, y)) < brightness(bg) / 3) ++ink;
        EXPECT_GT(ink, 10);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ToolWindow, ::testing::Values(96, 120),
                         [](const auto &info) { return "dpi" + std::to_string(info.param); });

// A user layout string replaces the fallback one.
TEST(ToolResources, XrmLayoutStringReplacesTheWindowsLayout) {
    Tool tool({"-xrm", "*layout.layout: Row { 30 mm Wide 5 mm High call_type1 channel0 }"});
    ASSERT_EQ(tool.labels.size(), 8u) << tool.errors();
    const Label &channel0 = tool.labels[0], &call_type1 = tool.labels[7];
    EXPECT_EQ(call_type1.width, 90);
    EXPECT_EQ(call_type1.height, 15);
    EXPECT_EQ(channel0.y, call_type1.y);
    EXPECT_GT(channel0.x, call_type1.x);
    // The others are named by no item: below the row, in creation order.
    for (int i = 1; i < 7; ++i) EXPECT_GT(tool.labels[i].y, channel0.y);
    EXPECT_EQ(tool.errors(), "");
}

// A user font list changes the captions (and the labels' fonts), so the
// items move apart; the label sizes stay those of the layout string.
TEST(ToolResources, XrmFontListChangesTheCaptions) {
    // One at a time: both windows have the same name.
    auto plain = std::make_unique<Tool>();
    const std::vector<Label> plain_labels = plain->labels;
    const int plain_width = plain->layout.width;
    plain.reset();
    harness::wait_until([] { return harness::find_window("korvalene") == 0; });
    Tool big({"-xrm", "*FontList: 9x15"});
    ASSERT_EQ(plain_labels.size(), 8u);
    ASSERT_EQ(big.labels.size(), 8u) << big.errors();
    EXPECT_EQ(big.labels[0].width, plain_labels[0].width);
    EXPECT_EQ(big.labels[0].height, plain_labels[0].height);
    // "Kanal 0: " is 9 characters: 27 px wider in 9x15 than in 6x10; the
    // row's captions have 27 characters in all.
    EXPECT_EQ(big.labels[0].x - plain_labels[0].x, 27);
    EXPECT_EQ(big.layout.width - plain_width, 27 * 3);
}

// An app-defaults file of the class replaces all four fallback lines.
TEST(ToolResources, AppDefaultsFileReplacesTheFallbackLines) {
    harness::TempDir ad;
    ad.write("korvalene",
             "korvalene.xmtChildren: XmtLayout layout;\n"
             "*layout.xmtChildren: XmLabel channel0; XmLabel channel1;\n");
    Tool tool({}, {{"XFILESEARCHPATH", ad.path() + "/%N"}}, 2);
    ASSERT_EQ(tool.labels.size(), 2u) << tool.errors();
    // No layout string and no 6x10 font list: two labels at their own
    // size, one above the other.
    EXPECT_EQ(tool.labels[0].x, tool.labels[1].x);
    EXPECT_LT(tool.labels[0].y, tool.labels[1].y);
    EXPECT_NE(tool.labels[0].height, 12);
}

// A broken layout string is reported, and the tool starts all the same.
TEST(ToolResources, BrokenLayoutStringWarnsAndTheToolStarts) {
    Tool tool({"-xrm", "*layout.layout: Row { 5 mm High channel0 } }} Row { channel1 }"});
    ASSERT_NE(tool.shell, 0u);
    ASSERT_EQ(tool.labels.size(), 8u);
    EXPECT_TRUE(tool.child->running());
    EXPECT_NE(tool.errors().find("Warning: XmtLayout"), std::string::npos) << tool.errors();
    // What parsed before the error holds; the rest is not applied.
    EXPECT_EQ(tool.labels[0].height, 15);
    EXPECT_LT(tool.labels[0].y, tool.labels[4].y);
    EXPECT_NE(tool.labels[4].y, tool.labels[0].y);
}

// A font the server does not have: Xt's conversion warnings, and the tool
// runs on with the default font.
TEST(ToolResources, MissingFontWarnsAndTheToolRunsOn) {
    Tool tool({"-xrm", "*FontList: no-such-font-here=R,"});
    ASSERT_EQ(tool.labels.size(), 8u);
    EXPECT_TRUE(tool.child->running());
    EXPECT_NE(tool.errors().find("Warning"), std::string::npos);
    EXPECT_EQ(tool.labels[0].width, 60);
    EXPECT_EQ(tool.labels[0].height, 12);
}

}  // namespace
