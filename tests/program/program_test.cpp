// The Linux quobix on a private X server, driven with xdotool as a user would: the behaviours all
// builds share, the menu also under window managers, and the Linux build's own: the menu chosen by
// a release, starts without a display, the toolkit's options; and how long the harness waits on
// the build.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bad_start.h"
#include "row_name.h"
#include "x11_driver.h"

namespace {

bool exists(const std::string &path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

// The name of a display that no X server serves: neither the socket nor the lock file that a
// server makes for its number is there.
std::string unservedDisplay()
{
    constexpr int kFirstTried = 1000;
    for (int number = kFirstTried;; ++number) {
        const std::string n = std::to_string(number);
        if (!exists("/tmp/.X11-unix/X" + n) && !exists("/tmp/.X" + n + "-lock"))
            return ":" + n;
    }
}

} // namespace

std::string badStartName(const ::testing::TestParamInfo<BadStartCase> &info)
{
    return rowName({{"With", info.param.what}});
}

TEST_P(BadStart, EndsAtOnceWithTheToolkitsMessageAndAFailure)
{
    const BadStartCase &c = GetParam();
    const std::string display = c.display == BadStartDisplay::Unset       ? ""
                                : c.display == BadStartDisplay::Unserved ? unservedDisplay()
                                                                         : testDisplay();
    Program program = startQuobix(c.arguments, display, c.environment);
    const int status = waitForExit(program, kBuildPace.seconds(Awaited::End));
    const std::string output = programOutput(program);
    EXPECT_NE(status, kStillRunning) << "still running; " << kBuildPace.reached(Awaited::End);
    EXPECT_NE(status, 0);
    EXPECT_LT(status, 128) << "ended by a signal";
    EXPECT_NE(output.find(c.message), std::string::npos) << output;
}

namespace {

INSTANTIATE_TEST_SUITE_P(Shared, ProgramBehaviour, ::testing::Values(kLinuxBuild), buildName);
INSTANTIATE_TEST_SUITE_P(Shared, ProgramMenu, ::testing::Values(kLinuxBuild), buildName);
// As on a desktop, whose window manager frames the window and places it away from the screen's
// corner.
INSTANTIATE_TEST_SUITE_P(UnderAWindowManager, ProgramMenu, ::testing::ValuesIn(underWindowManagers()),
                         buildName);

// The menu on X, where the toolkit also chooses the entry under the pointer where the press that
// opened the menu ends.
class MenuOnX : public ProgramBehaviour {};

INSTANTIATE_TEST_SUITE_P(WithoutAWindowManager, MenuOnX, ::testing::Values(kLinuxBuild), buildName);
// Under a window manager Debian's freeglut chooses nothing there (docs/window-managers.md): claimed
// only of a toolkit built with the project's patches, which mend it.
INSTANTIATE_TEST_SUITE_P(UnderAWindowManager, MenuOnX,
                         ::testing::ValuesIn(kToolkitPatched ? underWindowManagers()
                                                             : std::vector<BuildUnderTest>()),
                         buildName);

TEST_P(MenuOnX, QuitChosenByReleasingThePressOnItEndsWithZero)
{
    ASSERT_TRUE(driver->press(100, 120));
    const Window menu = driver->findMenu();
    ASSERT_NE(menu, 0u) << "no menu after a press; " << driver->reached(Awaited::Menu);
    expectMenuAt(*driver, menu, 100, 120);
    // Its one entry fills it: drag onto it with the button held, and release there.
    ASSERT_TRUE(moveOntoMenuEntry(menu));
    ASSERT_TRUE(xdotool({"mouseup", "1"}));
    EXPECT_TRUE(endsWith(driver->program(), 0, driver->pace));
}

// The harness waits longer on an emulated program, and only on one.
TEST(BuildPace, IsSlowerExactlyWhereTheBuildIsEmulated)
{
    EXPECT_EQ(kBuildPace.slowness > 1.0, !kProgramEmulator.empty())
        << kBuildPace.build << ": slowness " << kBuildPace.slowness;
}

const BadStartCase kEveryBuildsBadStarts[] = {
    {"no display", BadStartDisplay::Unset, {}, {}, "failed to open display"},
    {"a display no server serves", BadStartDisplay::Unserved, {}, {}, "failed to open display"},
};
INSTANTIATE_TEST_SUITE_P(EveryBuild, BadStart, ::testing::ValuesIn(kEveryBuildsBadStarts), badStartName);

// The program passes its command line to the toolkit unchanged; the toolkit takes its own options
// and ignores the rest.
struct CommandLineCase {
    std::vector<std::string> arguments;
    int width, height;
    bool placed;
    int x, y;
};

const CommandLineCase kCommandLines[] = {
    {{"-geometry", "200x150"}, 200, 150, false, 0, 0},
    {{"-geometry", "360x240+30+40"}, 360, 240, true, 30, 40},
    {{"-geometry", "250x260+5+7", "extra", "--help"}, 250, 260, true, 5, 7},
};

TEST_F(LinuxProgram, TheToolkitsOptionsSetTheWindowAndOtherArgumentsAreIgnored)
{
    for (const CommandLineCase &c : kCommandLines) {
        std::string arguments;
        for (const std::string &argument : c.arguments)
            arguments += argument + " ";
        SCOPED_TRACE(arguments);
        start(c.arguments);
        const Geometry g = windowGeometry(driver->window());
        EXPECT_EQ(g.width, c.width);
        EXPECT_EQ(g.height, c.height);
        if (c.placed) {
            EXPECT_EQ(g.x, c.x);
            EXPECT_EQ(g.y, c.y);
        }
        EXPECT_TRUE(waitForFrameAtSize(driver->window(), c.width, c.height, driver->pace));
        expectEndsWithZeroAfterUp(*driver);
        EXPECT_EQ(driver->output(), "");
    }
}

} // namespace
