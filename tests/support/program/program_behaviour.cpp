// What the program does for its user on every build: the window's drawing surface, the turning
// cube, the keys, the close and resizes (its menu is a suite of its own, program_menu.cpp). Each
// test runs on the driver that its test program instantiates the suite with.
#include "running_program.h"

#include <bitset>
#include <string>
#include <utility>
#include <vector>

#include "held_key.h"
#include "ignored_keys.h"
#include "program_checks.h"

namespace {

// The colours of the screen's default visual, in bits: those of a window of the screen's depth.
int screenBits(unsigned long Visual::*mask)
{
    const Visual *visual = DefaultVisual(xConnection(), DefaultScreen(xConnection()));
    return static_cast<int>(std::bitset<64>(visual->*mask).count());
}

// Sizes that crop the cube at the sides, top and bottom, a large one and the default again.
const std::pair<int, int> kResizes[] = {{600, 300},  {240, 500}, {420, 260},
                                        {1000, 800}, {240, 360}, {300, 300}};

} // namespace

TEST_P(ProgramBehaviour, ShowsOneWindowWithTheModelsTurningCubeAndPrintsNothingOfItsOwn)
{
    EXPECT_EQ(windowsTitled(kTitle).size(), 1u);
    const Geometry g = windowGeometry(driver->window());
    EXPECT_EQ(g.width, kDefaultWindowSize);
    EXPECT_EQ(g.height, kDefaultWindowSize);
    expectTheTurningCube(*driver);
    EXPECT_EQ(windowsTitled(kTitle).size(), 1u);
    expectEndsWithZeroAfterUp(*driver);
    EXPECT_TRUE(driver->printsNothingOfItsOwn(driver->output())) << driver->output();
}

// The program asks for RGBA colour, double buffering and a depth buffer, and for nothing else.
TEST_P(ProgramBehaviour, TheWindowHasTheBuffersAskedForAndNoOthers)
{
    const std::vector<std::string> differences =
        surfaceDifferences(driver->surfaceKind(), driver->surfaceFormat(), screenBits(&Visual::red_mask),
                           screenBits(&Visual::green_mask), screenBits(&Visual::blue_mask));
    for (const std::string &difference : differences)
        ADD_FAILURE() << difference;
    EXPECT_TRUE(differences.empty()) << driver->output();
}

TEST_P(ProgramBehaviour, EveryKeyButUpIsIgnored)
{
    ASSERT_TRUE(driver->takeKeyboard());
    // Each held down, then let go: neither the press nor the release may end it.
    for (const char *name : kIgnoredKeys) {
        HeldKey key(name);
        ASSERT_TRUE(key.held()) << name << " could not be held down with auto-repeat off";
        ASSERT_TRUE(isRunning(driver->program())) << "ended by pressing " << name;
        ASSERT_TRUE(key.release()) << name << " could not be let go";
        ASSERT_TRUE(isRunning(driver->program())) << "ended by releasing " << name;
    }
    // It draws on once it has handled them all.
    EXPECT_TRUE(drawsNewFrames(*driver, kSettleFrames));
    // The keys above reached it: the same way Up does.
    expectEndsWithZeroAfterUp(*driver);
}

TEST_P(ProgramBehaviour, WindowManagerCloseEndsWithZero)
{
    driver->close();
    EXPECT_TRUE(endsWith(driver->program(), 0, driver->pace));
    EXPECT_TRUE(driver->printsNothingOfItsOwn(driver->output())) << driver->output();
}

TEST_P(ProgramBehaviour, ThePictureFollowsAResize)
{
    // Some sizes reach past the screen from where the toolkit puts the window: all of it must be
    // on screen, to be grabbed.
    const std::string window = std::to_string(driver->window());
    ASSERT_TRUE(xdotool({"windowmove", "--sync", window, "0", "0"}));
    for (const auto &[width, height] : kResizes) {
        SCOPED_TRACE(::testing::Message() << width << "x" << height);
        ASSERT_TRUE(xdotool({"windowsize", "--sync", window, std::to_string(width), std::to_string(height)}));
        ASSERT_TRUE(waitForFrameAtSize(driver->window(), width, height, driver->pace));
        // Every later frame is drawn for the new size.
        expectTheTurningCube(*driver);
    }
    expectEndsWithZeroAfterUp(*driver);
}
