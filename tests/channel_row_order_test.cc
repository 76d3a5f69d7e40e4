// The order of the settings of one channel row update.  The label setters
// are replaced here by recorders, so only show_channel() itself runs.
#include "harness/harness.h"

#include "monitor.h"

#include <string>
#include <vector>

namespace {
// Holds the recorded settings in call order. It lives for the whole test program, so each test
// clears it before it calls show_channel().
std::vector<std::string> calls;
}

// Records the text setting as "text <path> = <value>" instead of changing a label, so the whole
// call order can be compared as one vector of strings.
void set_label_text(const char *path, const char *value) {
    calls.push_back(std::string("text ") + path + " = " + value);
}
void set_label_background(const char *path, const char *value) {
    calls.push_back(std::string("background ") + path + " = " + value);
}

TEST(ChannelRow, SettingsInTheirOrderForEachSlot) {
    for (int slot : {0, 1}) {
        calls.clear();
        show_channel(slot, "red", "0301234567", "Online", "Voice", "HiSax");
        std::string n = std::to_string(slot);
        // show_channel() takes colour, number, state, type and id in that order. It applies them
        // as state text, state colour, id, number and type. For slot 1 the paths end in "1", e.g.
        // "*line_stat1".
        std::vector<std::string> expected = {
            "text *line_stat" + n + " = Online", "background *line_stat" + n + " = red",
            "text *channel" + n + " = HiSax",    "text *call_number" + n + " = 0301234567",
            "text *call_type" + n + " = Voice",
        };
        EXPECT_EQ(calls, expected);
    }
}

TEST(ChannelRow, EmptyTextsAreSetAndRepeatsAreNotSkipped) {
    calls.clear();
    show_channel(0, "yellow", "1", "Online", "", "d");
    show_channel(0, "yellow", "1", "Online", "", "d");
    // Each call gives five settings, so two calls give 10. Index 4 and index 9 are the call_type
    // settings of the first and second call, and both are recorded even though the value is empty
    // and unchanged.
    ASSERT_EQ(calls.size(), 10u);
    EXPECT_EQ(calls[4], "text *call_type0 = ");
    EXPECT_EQ(calls[9], "text *call_type0 = ");
}
