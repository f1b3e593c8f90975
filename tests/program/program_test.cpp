// The real quobix program on a private X server, driven with xdotool like a user would.
#include <gtest/gtest.h>

#include <string>

#include "cube_outline.h"
#include "ignored_keys.h"
#include "program_fixture.h"

namespace {

TEST_F(RunningProgram, ShowsOneWindowTurningTheCubeAndPrintsNothing)
{
    EXPECT_EQ(windowsTitled("Quobix").size(), 1u);
    EXPECT_TRUE(cubeTurns());
    const Image image = grabWindow(window);
    EXPECT_GT(drawnBounds(image).count, 0);
    for (const Rgb &p : image.pixels)
        ASSERT_TRUE(p == kBlack || p == kRed || p == kGreen || p == kBlue)
            << int(p.r) << "," << int(p.g) << "," << int(p.b);
    expectEndsWithZeroAfterUp();
    EXPECT_EQ(programOutput(program), "");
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
    const std::pair<int, int> sizes[] = {{600, 300}, {240, 500}, {1000, 800}, {300, 300}};
    for (const auto &size : sizes) {
        SCOPED_TRACE(::testing::Message() << size.first << "x" << size.second);
        ASSERT_TRUE(xdotool({"windowsize", "--sync", std::to_string(window), std::to_string(size.first),
                             std::to_string(size.second)}));
        Geometry g;
        for (int attempt = 0; attempt < 100; ++attempt) {
            g = windowGeometry(window);
            if (g.width == size.first && g.height == size.second)
                break;
            sleepSeconds(0.02);
        }
        ASSERT_EQ(g.width, size.first);
        ASSERT_EQ(g.height, size.second);
        sleepSeconds(0.2); // a few frames at the new size
        for (int sample = 0; sample < 5; ++sample) {
            expectCubeFitsTheWindow(grabWindow(window));
            sleepSeconds(0.03);
        }
    }
    expectEndsWithZeroAfterUp();
}

TEST(WithoutADisplay, EndsAtOnceWithTheToolkitsMessageAndAFailure)
{
    Program program = startQuobix({}, "");
    const int status = waitForExit(program, kEndSeconds);
    const std::string output = programOutput(program);
    killProgram(program);
    EXPECT_NE(status, -1) << "still running";
    EXPECT_NE(status, 0);
    EXPECT_LT(status, 128) << "ended by a signal";
    EXPECT_NE(output.find("failed to open display"), std::string::npos) << output;
}

TEST(CommandLine, ArgumentsReachOnlyTheToolkit)
{
    // The toolkit takes its own options and ignores the rest; the program gives none a meaning.
    Program program = startQuobix({"-geometry", "200x150+30+40", "extra", "--help"}, testDisplay());
    const Window window = waitForWindow("Quobix", kStartSeconds);
    ASSERT_NE(window, 0u) << programOutput(program);
    const Geometry g = windowGeometry(window);
    EXPECT_EQ(g.width, 200);
    EXPECT_EQ(g.height, 150);
    movePointerInto(window, 10, 10);
    xdotool({"key", "Up"});
    EXPECT_EQ(waitForExit(program, kEndSeconds), 0);
    EXPECT_EQ(programOutput(program), "");
    killProgram(program);
}

} // namespace
