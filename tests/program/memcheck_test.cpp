// The real program under valgrind's memcheck on Xvfb: no invalid access, nothing definitely lost.
#include <gtest/gtest.h>

#include "x11_driver.h"

namespace {

class UnderMemcheck : public LinuxProgram {
protected:
    void startFirst() override
    {
        driver->startSeconds = 120.0;
        start({"--keep-debuginfo=yes", "--error-exitcode=99", "--leak-check=full",
               "--errors-for-leak-kinds=definite", "--show-leak-kinds=definite",
               "--suppressions=" QUOBIX_MEMCHECK_SUPPRESSIONS, kQuobixPath},
              "valgrind");
    }
};

TEST_F(UnderMemcheck, RunsAndEndsWithUpWithoutErrors)
{
    // Under memcheck, and more so on a busy machine, a frame can take seconds.
    EXPECT_TRUE(keepsChanging(driver->window(), 60.0));
    sleepSeconds(3.0);
    ASSERT_TRUE(isRunning(driver->program())) << driver->output();
    // Valgrind's own status is 99 when it found an error; otherwise it is the program's.
    expectEndsWithZeroAfterUp(*driver, 180.0);
}

} // namespace
