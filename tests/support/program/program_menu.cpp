// The program's menu, as its user meets it on every build: opened, read, left and chosen. Each
// test runs on the driver that its test program instantiates the suite with.
#include "running_program.h"

#include <functional>
#include <string>

#include "program_checks.h"

namespace {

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
    ASSERT_TRUE(drawsNewFrames(driver, kSettleFrames));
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

// Where the menu is opened for its picture: it opens there, wholly inside the window.
constexpr int kMenuPictureX = 40, kMenuPictureY = 50;

// Opens the menu with a tap, grabs it once drawn(picture) holds (the last grab when the time is
// up), and closes it without choosing.
RgbPicture menuPicture(ProgramDriver &driver, const std::function<bool(const RgbPicture &)> &drawn)
{
    const Window menu = openMenu(driver, Opening::Tap, kMenuPictureX, kMenuPictureY);
    EXPECT_NE(menu, 0u) << "no menu; " << driver.reached(Awaited::Menu);
    if (menu == 0)
        return RgbPicture();
    const RgbPicture picture = driver.grabMenu(menu, drawn);
    EXPECT_TRUE(driver.dismissMenu()) << "the menu stayed; " << driver.reached(Awaited::Menu);
    return picture;
}

} // namespace

TEST_P(ProgramMenu, QuitInTheMenuEndsWithZero)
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
        ASSERT_NE(menu, 0u) << "no menu; " << driver->reached(Awaited::Menu);
        expectMenuAt(*driver, menu, choice.x, choice.y);
        expectMenuStaysOpen(*driver);
        // Its one entry fills it.
        ASSERT_TRUE(moveOntoMenuEntry(menu));
        ASSERT_TRUE(xdotool({"click", "1"}));
        EXPECT_TRUE(endsWith(driver->program(), 0, driver->pace));
        EXPECT_TRUE(driver->printsNothingOfItsOwn(driver->output())) << driver->output();
    }
}

// Its one entry reads "Quit": the open menu is pixel for pixel the toolkit's own menu with one
// entry of that text, drawn by the same build of the toolkit.
TEST_P(ProgramMenu, TheOpenMenuReadsQuit)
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

TEST_P(ProgramMenu, LeavingTheMenuWithoutChoosingChangesNothing)
{
    for (const MenuGesture &left : kMenusLeft) {
        SCOPED_TRACE(::testing::Message() << left.how << " at " << left.x << "," << left.y);
        ASSERT_NE(openMenu(*driver, left.opening, left.x, left.y), 0u)
            << "no menu; " << driver->reached(Awaited::Menu);
        expectMenuStaysOpen(*driver);
        // The cube turns on behind it.
        EXPECT_TRUE(drawsNewFrames(*driver));
        EXPECT_TRUE(driver->dismissMenu()) << "the menu stayed; " << driver->reached(Awaited::Menu);
        ASSERT_TRUE(isRunning(driver->program())) << driver->output();
        EXPECT_TRUE(drawsNewFrames(*driver));
    }
    expectEndsWithZeroAfterUp(*driver);
}
