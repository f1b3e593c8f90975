// The ES build's menu held to the desktop build's, which is freeglut's own over GLX: the same
// entry, opened at the same place in the window, open and then with its entry highlighted, pixel
// for pixel the same.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "program_checks.h"
#include "tool_paths.h"
#include "x11_driver.h"

namespace {

// Where the menu is tapped open: wholly inside the window.
constexpr int kTapX = 40, kTapY = 50;

struct MenuSeen {
    bool shown = false;
    int x = 0, y = 0; // the menu's place in the window
    RgbPicture open, highlighted;
};

// Drawn and no longer changing, the same picture twice running, and unlike the picture given.
std::function<bool(const RgbPicture &)> settledUnlike(const RgbPicture &other)
{
    auto last = std::make_shared<RgbPicture>();
    return [last, other](const RgbPicture &picture) {
        const bool settled = looksDrawn(picture) && samePicture(picture, *last) && !samePicture(picture, other);
        *last = picture;
        return settled;
    };
}

std::function<bool(const RgbPicture &)> sameAs(const RgbPicture &expected)
{
    return [expected](const RgbPicture &picture) { return samePicture(picture, expected); };
}

// Taps the running program's menu open and grabs it with the pointer off it in the window, then
// with the pointer on its entry, and closes it without choosing. Without a reference, each grab
// is taken once settled (the highlighted one unlike the open one); with one, once it is the same
// as the reference's (the last grab when the time is up).
MenuSeen seeMenu(ProgramDriver &driver, const MenuSeen *reference)
{
    MenuSeen seen;
    EXPECT_TRUE(driver.tap(kTapX, kTapY));
    const Window menu = driver.findMenu();
    EXPECT_NE(menu, 0u) << "no menu; output: " << driver.output();
    if (menu == 0)
        return seen;
    seen.shown = true;
    const Geometry m = windowGeometry(menu), g = windowGeometry(driver.window());
    seen.x = m.x - g.x;
    seen.y = m.y - g.y;
    EXPECT_TRUE(movePointerInto(driver.window(), kOffMenu, kOffMenu));
    seen.open = driver.grabMenu(menu, reference ? sameAs(reference->open) : settledUnlike(RgbPicture()));
    EXPECT_TRUE(moveOntoMenuEntry(menu));
    seen.highlighted = driver.grabMenu(menu, reference ? sameAs(reference->highlighted) : settledUnlike(seen.open));
    EXPECT_TRUE(driver.dismissMenu()) << "the menu stayed";
    return seen;
}

class MenuAcrossBuilds : public LinuxProgram {};

TEST_F(MenuAcrossBuilds, IsPixelForPixelTheDesktopBuildsOpenAndHighlighted)
{
    ASSERT_TRUE(driver->stop());
    start({}, kDesktopProgram);
    const MenuSeen desktop = seeMenu(*driver, nullptr);
    ASSERT_TRUE(desktop.shown);
    ASSERT_TRUE(looksDrawn(desktop.open)) << "the desktop build's menu was never drawn:\n" << sketch(desktop.open);
    ASSERT_FALSE(samePicture(desktop.highlighted, desktop.open))
        << "the desktop build's menu showed no highlight:\n" << sketch(desktop.highlighted);
    ASSERT_TRUE(driver->stop());

    start();
    const MenuSeen seen = seeMenu(*driver, &desktop);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.x, desktop.x);
    EXPECT_EQ(seen.y, desktop.y);
    EXPECT_TRUE(samePicture(seen.open, desktop.open))
        << "open, the " << kBuildName << " build's menu:\n" << sketch(seen.open) << "the desktop build's:\n"
        << sketch(desktop.open);
    EXPECT_TRUE(samePicture(seen.highlighted, desktop.highlighted))
        << "highlighted, the " << kBuildName << " build's menu:\n" << sketch(seen.highlighted)
        << "the desktop build's:\n" << sketch(desktop.highlighted);
    ASSERT_TRUE(isRunning(driver->program())) << driver->output();
}

} // namespace
