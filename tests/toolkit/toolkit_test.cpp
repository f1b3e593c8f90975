// freeglut's ES build with the project's patches, through the toolkit's own test program
// (toolkit_calls) on a private Xvfb driven with xdotool: menu ids, entries, attached menus and the
// callback's value, menus drawn by an ES 1.x context whatever the program's, a second window,
// -display, the failures without EGL or a display, and the libraries a program links.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "row_name.h"
#include "toolkit_under_test.h"
#include "x_session.h"

namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
// toolkit_calls' windows, side by side, and where a press opens a menu in the first.
constexpr char kFirstTitle[] = "Toolkit calls";
constexpr char kSecondTitle[] = "Toolkit calls second";
constexpr int kPressAt = 100;
// freeglut's menu face (FREEGLUT_MENU_PEN_BACK_COLORS, 0.7 grey, which Mesa stores as 178) and
// its highlight (white).
constexpr Rgb kMenuFace = {178, 178, 178};
constexpr Rgb kMenuHighlight = {255, 255, 255};

// The lines toolkit_calls prints once its windows are open: each window's id and GL_VERSION
// (each menu is a window too, so the second window is 4), each menu's id, the menu current then
// and its entries.
std::vector<std::string> expectedLines(const std::string &version)
{
    return {"window 1 " + version, "menu 1 current 1", "entries 3",
            "menu 2 current 2",    "entries 1",        "window 4 " + version};
}
// GL_VERSION's start for an ES 1.x context, and for what an ES 2.0 request gets (ES 2.0 or a later
// version that keeps it).
constexpr char kEs1Version[] = "OpenGL ES-CM 1.";
constexpr char kEs2Version[] = "OpenGL ES ";

std::vector<std::string> linesOf(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool allOf(const RgbPicture &picture, Rgb colour)
{
    if (picture.pixels.empty())
        return false;
    for (const Rgb &pixel : picture.pixels)
        if (pixel != colour)
            return false;
    return true;
}

std::size_t countOf(const RgbPicture &picture, Rgb colour)
{
    std::size_t count = 0;
    for (const Rgb &pixel : picture.pixels)
        count += pixel == colour;
    return count;
}

// A menu of entries entries drawn with one of them highlighted: the highlight covers over half an
// entry's share of it, and the face, around the other entries' text, over half of theirs.
bool drawnWithAHighlight(const RgbPicture &menu, int entries)
{
    const std::size_t share = menu.pixels.size() / (2 * entries);
    return countOf(menu, kMenuHighlight) > share && countOf(menu, kMenuFace) >= share * (entries - 1);
}

// One launch of toolkit_calls: how it is told its display, the context version it asks for, and the
// entry chosen from one of its menus.
struct Launch {
    const char *name;
    bool byOption;                    // -display NAME, with DISPLAY unset; else DISPLAY
    std::vector<std::string> version; // toolkit_calls' CONTEXT_MAJOR_VERSION, if any
    const char *versionStart;         // GL_VERSION's start in its windows
    int button, entry, entries;       // the menu's button, the entry chosen and how many it has
    const char *chosen;               // what the callback prints then
};

// A private Xvfb for each test, and toolkit_calls on it.
class ToolkitCalls : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        display_ = startXvfb(kScreenWidth, kScreenHeight, &why);
        ASSERT_FALSE(display_.empty()) << "no Xvfb: " << why;
    }
    void TearDown() override
    {
        stopProgram(program_);
        stopXvfb();
    }

    // Starts it as launch says, and waits for both its windows and for what it prints.
    void start(const Launch &launch)
    {
        std::vector<std::string> arguments = launch.version;
        if (launch.byOption)
            arguments.insert(arguments.begin(), {"-display", display_});
        program_ =
            startProgramOn(kToolkitEmulator, kToolkitCallsPath, arguments, launch.byOption ? "" : display_);
        first_ = windowWhileRunning(kFirstTitle);
        second_ = windowWhileRunning(kSecondTitle);
        ASSERT_NE(first_, 0u) << "no first window; " << kToolkitPace.reached(Awaited::Window) << "; status "
                              << waitForExit(program_, 0.0) << ", output: " << output();
        ASSERT_NE(second_, 0u) << "no second window; " << kToolkitPace.reached(Awaited::Window) << "; status "
                               << waitForExit(program_, 0.0) << ", output: " << output();
        // It prints them once its windows are open.
        const std::size_t count = expectedLines("").size();
        ASSERT_TRUE(waitUntil(kToolkitPace.seconds(Awaited::Window), kPollSeconds,
                              [&] { return linesOf(output()).size() >= count; }))
            << kToolkitPace.reached(Awaited::Window) << "; output: " << output();
    }

    // A mapped window titled title, once there; 0 when the program ends first or the time is up.
    Window windowWhileRunning(const char *title)
    {
        Window found = 0;
        waitUntil(kToolkitPace.seconds(Awaited::Window), kPollSeconds, [&] {
            found = waitForWindow(title, 0.0);
            return found != 0 || !isRunning(program_);
        });
        return found;
    }

    // Opens the menu on button with a press in the first window, drags onto entry of entries
    // and returns the menu's picture once drawn so; the button is still held.
    RgbPicture dragOntoEntry(int button, int entry, int entries)
    {
        const std::string which = std::to_string(button);
        EXPECT_TRUE(movePointerInto(first_, kPressAt, kPressAt) && xdotool({"mousedown", which}));
        Window menu = 0;
        waitUntil(kToolkitPace.seconds(Awaited::Menu), kPollSeconds, [&] {
            const std::vector<Window> menus = mappedMenus();
            menu = menus.empty() ? 0 : menus.front();
            return menu != 0;
        });
        EXPECT_NE(menu, 0u) << "no menu after a press of button " << button << "; "
                            << kToolkitPace.reached(Awaited::Menu) << "; output: " << output();
        if (menu == 0)
            return {};
        EXPECT_TRUE(moveOntoMenuEntry(menu, entry, entries));
        return grabDrawnMenu(
            menu, [&](const RgbPicture &picture) { return drawnWithAHighlight(picture, entries); },
            kToolkitPace.seconds(Awaited::Menu));
    }

    std::string output() const { return programOutput(program_); }

    std::string display_;
    Program program_;
    Window first_ = 0, second_ = 0;
};

const Launch kLaunches[] = {
    {"DISPLAY", false, {}, kEs1Version, 1, 1, 3, "chosen 12 from 1"},
    {"the display option", true, {}, kEs1Version, 3, 0, 1, "chosen 21 from 2"},
    {"an ES 2.0 program", false, {"2"}, kEs2Version, 1, 2, 3, "chosen 13 from 1"},
};

class ToolkitLaunches : public ToolkitCalls, public ::testing::WithParamInterface<Launch> {};

// glutCreateMenu numbers menus from 1 and makes the new one current; glutAddMenuEntry adds to it;
// glutCreateWindow counts menu windows among its ids; every window has the context asked for.
TEST_P(ToolkitLaunches, MenuAndWindowCallsAnswerAsGlutSays)
{
    ASSERT_NO_FATAL_FAILURE(start(GetParam()));
    const std::vector<std::string> expected = expectedLines(GetParam().versionStart),
                                   lines = linesOf(output());
    ASSERT_GE(lines.size(), expected.size()) << output();
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[i].substr(0, expected[i].size()), expected[i]) << "line " << i << " of:\n"
                                                                       << output();
    EXPECT_EQ(lines.size(), expected.size()) << "nothing else before a choice:\n" << output();
}

// Both windows have their own surface and context: each shows its own colour.
TEST_P(ToolkitLaunches, BothWindowsAreDrawn)
{
    ASSERT_NO_FATAL_FAILURE(start(GetParam()));
    EXPECT_TRUE(waitUntil(kToolkitPace.seconds(Awaited::Frame), kPollSeconds,
                          [&] { return allOf(grabWindow(first_), kBlue); }))
        << "the first window is not all blue; " << kToolkitPace.reached(Awaited::Frame);
    EXPECT_TRUE(waitUntil(kToolkitPace.seconds(Awaited::Frame), kPollSeconds,
                          [&] { return allOf(grabWindow(second_), kGreen); }))
        << "the second window is not all green; " << kToolkitPace.reached(Awaited::Frame);
}

// A menu is drawn by an ES 1.x context, also for an ES 2.0 program, in whose own context its
// fixed-function calls would draw nothing; released on an entry, it calls the callback with the
// entry's value, its menu current, and toolkit_calls ends with 0.
TEST_P(ToolkitLaunches, AMenuIsDrawnAndItsChosenEntryReachesTheCallback)
{
    const Launch &launch = GetParam();
    ASSERT_NO_FATAL_FAILURE(start(launch));
    const RgbPicture menu = dragOntoEntry(launch.button, launch.entry, launch.entries);
    EXPECT_TRUE(drawnWithAHighlight(menu, launch.entries))
        << "the menu does not show freeglut's face and highlight: of its " << menu.pixels.size()
        << " pixels, " << countOf(menu, kMenuFace) << " face and " << countOf(menu, kMenuHighlight)
        << " highlight";
    ASSERT_TRUE(xdotool({"mouseup", std::to_string(launch.button)}));
    EXPECT_TRUE(endsWith(program_, 0, kToolkitPace));
    const std::vector<std::string> lines = linesOf(output());
    EXPECT_EQ(lines.empty() ? "" : lines.back(), launch.chosen) << output();
}

INSTANTIATE_TEST_SUITE_P(Displays, ToolkitLaunches, ::testing::ValuesIn(kLaunches),
                         [](const ::testing::TestParamInfo<Launch> &info) {
                             return rowName({{"By", info.param.name}});
                         });

// Without EGL's driver, or with a display that cannot be opened, the program ends at once with
// freeglut's message and its failure status, 1, never a signal.
struct Failure {
    const char *name;
    std::vector<std::string> environment, arguments;
    const char *message;
};
const Failure kFailures[] = {
    {"no EGL vendor", {"__EGL_VENDOR_LIBRARY_FILENAMES="}, {}, "Internal error <No display available>"},
    {"an unopenable display", {}, {"-display", ":nonexistent"}, "failed to open display ':nonexistent'"},
};

class ToolkitFailures : public ToolkitCalls, public ::testing::WithParamInterface<Failure> {};

TEST_P(ToolkitFailures, EndsAtOnceWithTheToolkitsMessage)
{
    const Failure &failure = GetParam();
    const bool displayGiven = failure.arguments.empty();
    program_ = startProgramOn(kToolkitEmulator, kToolkitCallsPath, failure.arguments,
                              displayGiven ? display_ : "", failure.environment);
    EXPECT_TRUE(endsWith(program_, 1, kToolkitPace, Awaited::Run))
        << "not freeglut's failure (128 and more: a signal)";
    EXPECT_NE(output().find(std::string("freeglut (") + kToolkitCallsPath + "): "), std::string::npos)
        << output();
    EXPECT_NE(output().find(failure.message), std::string::npos) << output();
}

INSTANTIATE_TEST_SUITE_P(BadInput, ToolkitFailures, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<Failure> &info) {
                             return rowName({{"With", info.param.name}});
                         });

// The ES builds' programs need the ES 1.x library and EGL alone: no libGLESv2, which freeglut
// names for its shapes, and no desktop GL.
struct Linked {
    const char *name;
    std::string path;
};

class ToolkitLibraries : public ::testing::TestWithParam<Linked> {};

TEST_P(ToolkitLibraries, AreTheEs1LibraryAndEglWithoutDesktopGlOrEs2)
{
    const std::string &path = GetParam().path;
    Program readelf = startProgram("readelf", {"--dynamic", path}, "");
    ASSERT_TRUE(endsWith(readelf, 0, kMachinePace, Awaited::Run));
    std::vector<std::string> needed;
    for (const std::string &line : linesOf(programOutput(readelf))) {
        const std::size_t at = line.find("(NEEDED)");
        if (at != std::string::npos)
            needed.push_back(line.substr(line.find('[') + 1, line.find(']') - line.find('[') - 1));
    }
    const auto has = [&](const std::string &prefix) {
        for (const std::string &library : needed)
            if (library.rfind(prefix, 0) == 0)
                return true;
        return false;
    };
    EXPECT_TRUE(has("libGLESv1_CM.so.")) << programOutput(readelf);
    EXPECT_TRUE(has("libEGL.so.")) << programOutput(readelf);
    for (const char *desktop : {"libGLESv2.", "libGL.", "libGLX.", "libOpenGL."})
        EXPECT_FALSE(has(desktop)) << desktop << " in:\n" << programOutput(readelf);
}

INSTANTIATE_TEST_SUITE_P(Programs, ToolkitLibraries,
                         ::testing::Values(Linked{"the program", kQuobixPath},
                                           Linked{"the toolkit test program", kToolkitCallsPath}),
                         [](const ::testing::TestParamInfo<Linked> &info) {
                             return rowName({{"Of", info.param.name}});
                         });

} // namespace
