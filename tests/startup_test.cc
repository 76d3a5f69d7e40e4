// Start-up of the real program: command line, display, window.
#include "harness/harness.h"

#include <gtest/gtest.h>

using namespace harness;

TEST(Startup, MissingDeviceEndsWithPerrorLine) {
    RunResult r = run({{korvalene_binary()}});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(r.err, "/dev/isdninfo: No such file or directory\n");
    EXPECT_EQ(r.out, "");
}
