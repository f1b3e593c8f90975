// The real program under valgrind's memcheck on Xvfb: no invalid access, nothing definitely lost.
#include <gtest/gtest.h>

#include "x11_launcher.h"

namespace {

class UnderMemcheck : public RunningProgram {
protected:
    void SetUp() override
    {
        start({"--keep-debuginfo=yes", "--error-exitcode=99", "--leak-check=full",
               "--errors-for-leak-kinds=definite", "--show-leak-kinds=definite",
               "--suppressions=" QUOBIX_MEMCHECK_SUPPRESSIONS, kQuobixPath},
              "valgrind", 120.0);
    }
};

TEST_F(UnderMemcheck, RunsAndEndsWithUpWithoutErrors)
{
    // Under memcheck, and more so on a busy machine, a frame can take seconds.
    EXPECT_TRUE(keepsChanging(quobix.window(), 60.0));
    sleepSeconds(3.0);
    ASSERT_TRUE(isRunning(quobix.program())) << quobix.output();
    // Valgrind's own status is 99 when it found an error; otherwise it is the program's.
    expectEndsWithZeroAfterUp(quobix, 180.0);
}

} // namespace
