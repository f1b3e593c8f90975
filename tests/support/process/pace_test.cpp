// The bounds of the waits on a program: each grows by the slowness of the program's build, a
// failure at one says what was waited for, how long and on which build, and this tree's build is
// waited on as long as it is slower here.
#include <gtest/gtest.h>

#include <string>

#include "build_emulator.h"
#include "pace.h"

namespace {

const Awaited kEveryWait[] = {Awaited::Window, Awaited::Frame, Awaited::Menu, Awaited::Foreground,
                              Awaited::End,    Awaited::Run,   Awaited::Ready};

TEST(Pace, EachBoundGrowsByTheBuildsSlowness)
{
    const Pace emulated = {"armel", 4.0};
    for (const Awaited what : kEveryWait) {
        SCOPED_TRACE(kMachinePace.reached(what));
        EXPECT_GT(kMachinePace.seconds(what), 0.0);
        EXPECT_DOUBLE_EQ(emulated.seconds(what), 4.0 * kMachinePace.seconds(what));
    }
}

TEST(Pace, ABoundReachedSaysWhatWasWaitedForHowLongAndOnWhichBuild)
{
    const Pace emulated = {"armel", 4.0};
    const std::string frame = emulated.reached(Awaited::Frame);
    EXPECT_NE(frame.find("a frame"), std::string::npos) << frame;
    EXPECT_NE(frame.find(std::to_string(int(emulated.seconds(Awaited::Frame))) + " s"), std::string::npos)
        << frame;
    EXPECT_NE(frame.find("build armel"), std::string::npos) << frame;
    EXPECT_NE(frame.find("4 times"), std::string::npos) << frame;
    const std::string tool = kMachinePace.reached(Awaited::Run);
    EXPECT_NE(tool.find("the machine's own tools"), std::string::npos) << tool;
    // Each wait says what it waited for in words of its own.
    for (const Awaited what : kEveryWait) {
        for (const Awaited other : kEveryWait) {
            if (what != other) {
                EXPECT_NE(kMachinePace.reached(what), kMachinePace.reached(other));
            }
        }
    }
}

TEST(Pace, ThisBuildIsWaitedOnLongerExactlyWhenItsProgramsAreEmulated)
{
    EXPECT_EQ(std::string(kThisBuildPace.build), kThisBuildName);
    EXPECT_EQ(kThisBuildPace.slowness > 1.0, !kBuildEmulator.empty())
        << kThisBuildPace.build << ": slowness " << kThisBuildPace.slowness;
}

} // namespace
