// The real quobix program on a private X server, driven with xdotool like a user would.
#include <gtest/gtest.h>
// After GoogleTest, whose headers Xlib's macros None and Bool would break.
#include <GL/glx.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cube_frames.h"
#include "ignored_keys.h"
#include "program_fixture.h"

namespace {

TEST_F(RunningProgram, ShowsOneWindowTurningTheCubeAndPrintsNothing)
{
    EXPECT_EQ(windowsTitled(kTitle).size(), 1u);
    EXPECT_TRUE(cubeTurns());
    const Image image = grabWindow(window);
    EXPECT_GT(drawnBounds(image).count, 0);
    for (const Rgb &p : image.pixels)
        ASSERT_TRUE(p == kBlack || p == kRed || p == kGreen || p == kBlue)
            << int(p.r) << "," << int(p.g) << "," << int(p.b);
    expectEndsWithZeroAfterUp();
    EXPECT_EQ(programOutput(program), "");
}

// The GLX attributes of the window's visual, the one its GL context draws with, as the server
// records them.
struct VisualAttributes {
    bool found = false;
    int usesGl = 0, rgba = 0, doubleBuffered = 0, depthBits = 0;
};

VisualAttributes visualOf(Window window)
{
    VisualAttributes result;
    Display *display = xConnection();
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return result;
    XVisualInfo wanted;
    wanted.visualid = XVisualIDFromVisual(attributes.visual);
    int count = 0;
    XVisualInfo *info = XGetVisualInfo(display, VisualIDMask, &wanted, &count);
    if (info == nullptr)
        return result;
    // Indirect, GLX asks the server and loads no driver into the test, where the sanitizer build
    // would report what the driver leaves at exit. Only the test's own connection reads it: the
    // programs the test starts later must not inherit it.
    setenv("LIBGL_ALWAYS_INDIRECT", "1", 1);
    result.found = glXGetConfig(display, info, GLX_USE_GL, &result.usesGl) == 0 &&
                   glXGetConfig(display, info, GLX_RGBA, &result.rgba) == 0 &&
                   glXGetConfig(display, info, GLX_DOUBLEBUFFER, &result.doubleBuffered) == 0 &&
                   glXGetConfig(display, info, GLX_DEPTH_SIZE, &result.depthBits) == 0;
    unsetenv("LIBGL_ALWAYS_INDIRECT");
    XFree(info);
    return result;
}

TEST_F(RunningProgram, WindowIsDoubleBufferedWithADepthBuffer)
{
    const VisualAttributes visual = visualOf(window);
    ASSERT_TRUE(visual.found) << "no GLX attributes for the window's visual";
    EXPECT_TRUE(visual.usesGl);
    EXPECT_TRUE(visual.rgba);
    EXPECT_TRUE(visual.doubleBuffered);
    EXPECT_GT(visual.depthBits, 0);
    expectEndsWithZeroAfterUp();
}

TEST_F(RunningProgram, ShowsTheModelsPictureOfAFrame)
{
    // The window's top row and left column lie off screen at the toolkit's default position, and
    // grabWindow leaves them black; so does the model, since the cube never reaches the border.
    for (int sample = 0; sample < 3; ++sample) {
        SCOPED_TRACE(::testing::Message() << "sample " << sample);
        ASSERT_TRUE(cubeTurns());
        const FrameMatch match = matchingFrame(grabWindow(window));
        EXPECT_GE(match.frame, 0) << "no frame of the cycle looks like this; the closest differs in "
                                  << match.mismatches << " pixels, the first at (" << match.firstMismatchX
                                  << ", " << match.firstMismatchY << ")";
    }
    expectEndsWithZeroAfterUp();
}

TEST_F(RunningProgram, EveryKeyButUpIsIgnored)
{
    for (const char *name : kIgnoredKeys) {
        key(name);
        ASSERT_TRUE(isRunning(program)) << "ended by " << name;
    }
    sleepSeconds(0.3);
    EXPECT_TRUE(isRunning(program));
    EXPECT_TRUE(cubeTurns());
    expectEndsWithZeroAfterUp();
}

TEST_F(RunningProgram, QuitInTheMenuEndsWithZero)
{
    const Window popup = pressForMenu(window, 100, 120);
    ASSERT_NE(popup, 0u) << "no menu after a press";
    const Geometry menu = windowGeometry(popup);
    // The menu opens where the button went down.
    const Geometry g = windowGeometry(window);
    EXPECT_NEAR(menu.x, g.x + 100, 8);
    EXPECT_NEAR(menu.y, g.y + 120, 8);
    // Its one entry fills it: drag onto it with the button held, and release there.
    ASSERT_TRUE(moveOntoMenuEntry(popup));
    ASSERT_TRUE(xdotool({"mouseup", "1"}));
    EXPECT_EQ(waitForExit(program, kEndSeconds), 0);
}

TEST_F(RunningProgram, QuitClickedInAMenuLeftOpenEndsWithZero)
{
    const Window popup = pressForMenu(window, 60, 70);
    ASSERT_NE(popup, 0u) << "no menu after a press";
    ASSERT_TRUE(releaseAwayFromMenu(window));
    sleepSeconds(0.1);
    ASSERT_TRUE(isRunning(program));
    ASSERT_TRUE(moveOntoMenuEntry(popup));
    ASSERT_TRUE(xdotool({"click", "1"}));
    EXPECT_EQ(waitForExit(program, kEndSeconds), 0);
}

TEST_F(RunningProgram, AMenuLeftWithoutChoosingChangesNothing)
{
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round);
        const Window popup = pressForMenu(window, 40 + 30 * round, 60);
        ASSERT_NE(popup, 0u) << "no menu";
        // Released away from the entry, nothing is chosen: the toolkit keeps the menu up for a
        // later choice, and the cube turns on behind it.
        ASSERT_TRUE(releaseAwayFromMenu(window));
        sleepSeconds(0.1);
        ASSERT_TRUE(isRunning(program));
        EXPECT_TRUE(cubeTurns());
        EXPECT_TRUE(dismissMenus());
        ASSERT_TRUE(isRunning(program));
        EXPECT_TRUE(cubeTurns());
    }
    expectEndsWithZeroAfterUp();
}

TEST_F(RunningProgram, WindowManagerCloseEndsWithZero)
{
    sendDeleteWindow(window);
    EXPECT_EQ(waitForExit(program, kEndSeconds), 0);
    EXPECT_EQ(programOutput(program), "");
}

TEST_F(RunningProgram, ViewportAndProjectionFollowAResize)
{
    // Some sizes crop the cube at the window's sides: all of the window must be on screen, to be
    // grabbed, not where the toolkit puts it, a pixel past the corner.
    ASSERT_TRUE(xdotool({"windowmove", "--sync", std::to_string(window), "0", "0"}));
    const std::pair<int, int> sizes[] = {{600, 300}, {240, 500}, {1000, 800}, {300, 300}};
    for (const auto &[width, height] : sizes) {
        SCOPED_TRACE(::testing::Message() << width << "x" << height);
        ASSERT_TRUE(xdotool(
            {"windowsize", "--sync", std::to_string(window), std::to_string(width), std::to_string(height)}));
        ASSERT_TRUE(waitForFrameAtSize(window, width, height))
            << "the window shows no frame drawn for its new size";
        // Every later frame is drawn for the new size, and is the model's picture at that size.
        for (int sample = 0; sample < 3; ++sample) {
            ASSERT_TRUE(cubeTurns());
            const Image image = grabWindow(window);
            std::string why;
            EXPECT_TRUE(fitsTheWindow(image, &why)) << why;
            EXPECT_GE(matchingFrame(image).frame, 0) << "not a frame of the cycle at this size";
        }
    }
    expectEndsWithZeroAfterUp();
}

TEST(WithoutADisplay, EndsAtOnceWithTheToolkitsMessageAndAFailure)
{
    Program program = startQuobix({}, "");
    const int status = waitForExit(program, kEndSeconds);
    const std::string output = programOutput(program);
    EXPECT_NE(status, kStillRunning) << "still running";
    EXPECT_NE(status, 0);
    EXPECT_LT(status, 128) << "ended by a signal";
    EXPECT_NE(output.find("failed to open display"), std::string::npos) << output;
}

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

TEST(CommandLine, ToolkitOptionsSetTheWindowAndOtherArgumentsAreIgnored)
{
    for (const CommandLineCase &c : kCommandLines) {
        std::string arguments;
        for (const std::string &argument : c.arguments)
            arguments += argument + " ";
        SCOPED_TRACE(arguments);
        Program program = startQuobix(c.arguments, testDisplay());
        const Window window = waitForWindow(kTitle, kStartSeconds);
        ASSERT_NE(window, 0u) << programOutput(program);
        const Geometry g = windowGeometry(window);
        EXPECT_EQ(g.width, c.width);
        EXPECT_EQ(g.height, c.height);
        if (c.placed) {
            EXPECT_EQ(g.x, c.x);
            EXPECT_EQ(g.y, c.y);
        }
        EXPECT_TRUE(waitForFrameAtSize(window, c.width, c.height)) << "no frame drawn for the window's size";
        ASSERT_TRUE(movePointerInto(window, 10, 10));
        ASSERT_TRUE(xdotool({"key", "Up"}));
        EXPECT_EQ(waitForExit(program, kEndSeconds), 0);
        EXPECT_EQ(programOutput(program), "");
        ASSERT_TRUE(waitForNoWindow());
    }
}

} // namespace
