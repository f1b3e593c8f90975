// The menu's entry as the user reads it: the open pop-up of the real program on Xvfb, grabbed, is
// pixel for pixel the toolkit's own picture of a one-entry menu labelled "Quit".
// GoogleTest before Xlib, whose macros (None, Bool) its templates would meet.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "polling.h"
#include "x_session.h"

namespace {

// Bounds for a busy machine, far above what the toolkit takes.
constexpr double kWindowSeconds = 30.0;
constexpr double kMenuDrawnSeconds = 20.0;
constexpr double kRedrawSeconds = 0.1;
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
// Where the button goes down in each window: the menu opens there, wholly inside the window.
constexpr int kPressX = 40;
constexpr int kPressY = 50;
constexpr char kReferenceTitle[] = "Menu reference";
constexpr char kQuitLabel[] = "Quit";

bool samePicture(const Image &a, const Image &b)
{
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

// Not one flat colour: a menu that the toolkit has not drawn yet shows the one colour beneath it,
// and one whose drawing was lost shows black.
bool looksDrawn(const Image &picture)
{
    std::set<std::tuple<int, int, int>> colours;
    for (const Rgb &pixel : picture.pixels)
        colours.insert({pixel.r, pixel.g, pixel.b});
    return colours.size() > 1;
}

// The picture in characters by brightness, rows from the top, for a failure to show.
std::string sketch(const Image &picture)
{
    std::ostringstream out;
    out << picture.width << "x" << picture.height << "\n";
    for (int y = picture.height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width; ++x) {
            const Rgb &p = picture.at(x, y);
            const int brightness = (p.r + p.g + p.b) / 3;
            out << (brightness < 64 ? '#' : brightness < 160 ? '+' : brightness < 224 ? '.' : ' ');
        }
        out << "\n";
    }
    return out.str();
}

// Opens the menu of the window titled title, grabs it once drawn(picture) holds or when the time
// is up, and lets go of the button away from it. With Mesa's software GLX, the toolkit's first
// drawing of a pop-up after resizing it is lost: a context bound to the window before the resize
// still renders at the old size, and the menu shows black. An Expose, sent until the picture is
// right, has the toolkit draw it again, by then at its size.
Image grabOpenMenu(const std::string &title, const std::function<bool(const Image &)> &drawn)
{
    const Window window = waitForWindow(title, kWindowSeconds);
    EXPECT_NE(window, 0u) << "no window titled " << title;
    const Window popup = window == 0 ? 0 : pressForMenu(window, kPressX, kPressY);
    EXPECT_NE(popup, 0u) << "no menu after a press in " << title;
    Image picture;
    if (popup == 0)
        return picture;
    waitUntil(kMenuDrawnSeconds, kRedrawSeconds, [&] {
        picture = grabWindow(popup);
        if (drawn(picture))
            return true;
        XClearArea(xConnection(), popup, 0, 0, 0, 0, True);
        XFlush(xConnection());
        return false;
    });
    EXPECT_TRUE(releaseAwayFromMenu(window));
    return picture;
}

class MenuEntry : public ::testing::Test {
protected:
    static void SetUpTestSuite() { display = startXvfb(kScreenWidth, kScreenHeight, &why); }
    static void TearDownTestSuite() { stopXvfb(); }
    void SetUp() override { ASSERT_FALSE(display.empty()) << why; }

    static std::string display;
    static std::string why;
};

std::string MenuEntry::display;
std::string MenuEntry::why;

TEST_F(MenuEntry, ReadsQuitAsTheToolkitDrawsAnEntryOfThatText)
{
    Program reference = startProgram(QUOBIX_MENU_REFERENCE, {kReferenceTitle, kQuitLabel}, display);
    const Image expected = grabOpenMenu(kReferenceTitle, looksDrawn);
    ASSERT_TRUE(looksDrawn(expected)) << "the reference menu was never drawn:\n"
                                      << sketch(expected) << programOutput(reference);
    stopProgram(reference);
    ASSERT_TRUE(waitForNoPopup());

    Program quobix = startProgram(QUOBIX_PROGRAM, {}, display);
    const Image seen =
        grabOpenMenu("Quobix", [&](const Image &picture) { return samePicture(picture, expected); });
    EXPECT_TRUE(samePicture(seen, expected))
        << "the program's menu:\n"
        << sketch(seen) << "the toolkit's menu with one entry \"" << kQuitLabel << "\":\n"
        << sketch(expected) << programOutput(quobix);
}

} // namespace
