// What the program does for its user on every build: the window's drawing surface, the turning
// cube, the keys, the menu, the close and resizes. Each test runs on the driver that its test
// program instantiates the suite with.
#include "running_program.h"

#include <bitset>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "held_key.h"
#include "ignored_keys.h"
#include "program_checks.h"

namespace {

// Long enough for a menu that would close by itself, or a program that would end, to do so.
constexpr double kSettleSeconds = 0.3;

// The gestures that open the menu and leave it open for a choice: a tap, and a press dragged off
// the menu and released in the window.
enum class Opening { Tap, PressReleasedOff };

Window openMenu(ProgramDriver &driver, Opening opening, int x, int y)
{
    if (!(opening == Opening::Tap ? driver.tap(x, y) : driver.press(x, y)))
        return 0;
    const Window menu = driver.findMenu();
    if (menu != 0 && opening == Opening::PressReleasedOff && !releaseAwayFromMenu(driver.window()))
        return 0;
    return menu;
}

// A menu left open stays open for a later choice, and the program runs on.
void expectMenuStaysOpen(ProgramDriver &driver)
{
    sleepSeconds(kSettleSeconds);
    ASSERT_TRUE(isRunning(driver.program())) << driver.output();
    ASSERT_NE(driver.shownMenu(), 0u) << "the menu closed by itself";
}

struct MenuGesture {
    const char *how;
    Opening opening;
    int x, y;
};

// Quit, its one entry, chosen after each way of opening the menu.
const MenuGesture kQuitChoices[] = {
    {"tap, then a click on Quit", Opening::Tap, 100, 120},
    {"press released off the menu, then a click on Quit", Opening::PressReleasedOff, 60, 70},
};

// Menus opened one after the other, each closed without a choice.
const MenuGesture kMenusLeft[] = {
    {"tap", Opening::Tap, 60, 70},
    {"press released off the menu", Opening::PressReleasedOff, 40, 60},
    {"press released off the menu", Opening::PressReleasedOff, 70, 60},
    {"press released off the menu", Opening::PressReleasedOff, 100, 60},
    {"press released off the menu", Opening::PressReleasedOff, 140, 70},
};

// The menu's one entry, as the user reads it.
constexpr char kQuitLabel[] = "Quit";
// Where the menu is opened for its picture: it opens there, wholly inside the window.
constexpr int kMenuPictureX = 40, kMenuPictureY = 50;

// Opens the menu with a tap, grabs it once drawn(picture) holds (the last grab when the time is
// up), and closes it without choosing.
RgbPicture menuPicture(ProgramDriver &driver, const std::function<bool(const RgbPicture &)> &drawn)
{
    const Window menu = openMenu(driver, Opening::Tap, kMenuPictureX, kMenuPictureY);
    EXPECT_NE(menu, 0u) << "no menu";
    if (menu == 0)
        return RgbPicture();
    const RgbPicture picture = driver.grabMenu(menu, drawn);
    EXPECT_TRUE(driver.dismissMenu()) << "the menu stayed";
    return picture;
}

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
    sleepSeconds(kSettleSeconds);
    EXPECT_TRUE(isRunning(driver->program()));
    EXPECT_TRUE(keepsChanging(driver->window()));
    // The keys above reached it: the same way Up does.
    expectEndsWithZeroAfterUp(*driver);
}

TEST_P(ProgramBehaviour, QuitInTheMenuEndsWithZero)
{
    bool first = true;
    for (const MenuGesture &choice : kQuitChoices) {
        SCOPED_TRACE(choice.how);
        if (!first) {
            ASSERT_TRUE(driver->stop());
            start();
        }
        first = false;
        const Window menu = openMenu(*driver, choice.opening, choice.x, choice.y);
        ASSERT_NE(menu, 0u) << "no menu";
        expectMenuAt(*driver, menu, choice.x, choice.y);
        expectMenuStaysOpen(*driver);
        // Its one entry fills it.
        ASSERT_TRUE(moveOntoMenuEntry(menu));
        ASSERT_TRUE(xdotool({"click", "1"}));
        EXPECT_EQ(waitForExit(driver->program(), kEndSeconds), 0) << driver->output();
        EXPECT_TRUE(driver->printsNothingOfItsOwn(driver->output())) << driver->output();
    }
}

// Its one entry reads "Quit": the open menu is pixel for pixel the toolkit's own menu with one
// entry of that text, drawn by the same build of the toolkit.
TEST_P(ProgramBehaviour, TheOpenMenuReadsQuit)
{
    ASSERT_TRUE(driver->stop());
    ASSERT_TRUE(driver->startMenuReference(kQuitLabel))
        << "no reference window; output: " << driver->output();
    const RgbPicture expected = menuPicture(*driver, looksDrawn);
    ASSERT_TRUE(looksDrawn(expected)) << "the reference menu was never drawn:\n"
                                      << sketch(expected) << driver->output();
    ASSERT_TRUE(driver->stop());

    start();
    const RgbPicture seen =
        menuPicture(*driver, [&](const RgbPicture &picture) { return samePicture(picture, expected); });
    EXPECT_TRUE(samePicture(seen, expected))
        << "the program's menu:\n"
        << sketch(seen) << "the toolkit's menu with one entry \"" << kQuitLabel << "\":\n"
        << sketch(expected) << driver->output();
    ASSERT_TRUE(isRunning(driver->program())) << driver->output();
}

TEST_P(ProgramBehaviour, LeavingTheMenuWithoutChoosingChangesNothing)
{
    for (const MenuGesture &left : kMenusLeft) {
        SCOPED_TRACE(::testing::Message() << left.how << " at " << left.x << "," << left.y);
        ASSERT_NE(openMenu(*driver, left.opening, left.x, left.y), 0u) << "no menu";
        expectMenuStaysOpen(*driver);
        // The cube turns on behind it.
        EXPECT_TRUE(keepsChanging(driver->window()));
        EXPECT_TRUE(driver->dismissMenu()) << "the menu stayed";
        ASSERT_TRUE(isRunning(driver->program())) << driver->output();
        EXPECT_TRUE(keepsChanging(driver->window()));
    }
    expectEndsWithZeroAfterUp(*driver);
}

TEST_P(ProgramBehaviour, WindowManagerCloseEndsWithZero)
{
    driver->close();
    EXPECT_EQ(waitForExit(driver->program(), kEndSeconds), 0) << driver->output();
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
        ASSERT_TRUE(waitForFrameAtSize(driver->window(), width, height))
            << "the window shows no frame of the model's cube drawn for its new size";
        // Every later frame is drawn for the new size.
        expectTheTurningCube(*driver);
    }
    expectEndsWithZeroAfterUp(*driver);
}
