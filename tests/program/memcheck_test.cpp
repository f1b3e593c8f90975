// The real program under valgrind's memcheck on Xvfb: no invalid access, nothing definitely lost.
#include <gtest/gtest.h>

#include <string>

#include "tool_paths.h"
#include "x11_driver.h"

namespace {

// Frames it draws under memcheck before it is ended: each runs all of the program's drawing code.
constexpr int kFramesUnderMemcheck = 10;

class UnderMemcheck : public LinuxProgram {
protected:
    void startFirst() override
    {
        static const std::string build = std::string(kBuildName) + " under memcheck";
        driver->pace = {build.c_str(), QUOBIX_MEMCHECK_SLOWNESS};
        start({"--keep-debuginfo=yes", "--error-exitcode=99", "--leak-check=full",
               "--errors-for-leak-kinds=definite", "--show-leak-kinds=definite",
               std::string("--suppressions=") + kMemcheckSuppressions, kQuobixPath},
              "valgrind");
    }
};

TEST_F(UnderMemcheck, RunsAndEndsWithUpWithoutErrors)
{
    ASSERT_TRUE(drawsNewFrames(*driver, kFramesUnderMemcheck));
    // Valgrind's own status is 99 when it found an error; otherwise it is the program's.
    expectEndsWithZeroAfterUp(*driver);
}

} // namespace
