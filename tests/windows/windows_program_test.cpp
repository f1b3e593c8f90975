// quobix.exe, the Windows build, on Wine: its window and picture, keys, menu and close, a second
// copy, the command line and the ZIP package, driven with xdotool as a user would.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cube_frames.h"
#include "cube_outline.h"
#include "ignored_keys.h"
#include "polling.h"
#include "x_session.h"

namespace {

namespace fs = std::filesystem;

// Generous: a busy machine may take long to start a Wine process and its first window.
constexpr double kStartSeconds = 60.0;
constexpr double kEndSeconds = 20.0;
constexpr double kForegroundSeconds = 10.0;
constexpr double kPollSeconds = 0.02;
// The toolkit's window size when none is asked for.
constexpr int kDefaultWindowSize = 300;
constexpr int kFramesToCompare = 4;
constexpr double kMenuSeconds = 5.0;
// The toolkit's pop-up menu on Windows: a window of its own with this title.
const char kMenuTitle[] = "freeglut menu";

// freeglut takes the DISPLAY variable, which Wine hands on from the X session, for the name of a
// Windows display device, and warns once when Windows knows no such device.
const std::regex
    kDisplayNameWarning("freeglut \\([^\n]*\\): fgPlatformInitialize: CreateDC failed, Screen size "
                        "info may be incorrect\r\nThis is quite likely caused by a bad '-display' "
                        "parameter\r\n");

bool printsNothingOfItsOwn(const std::string &output)
{
    return output.empty() || std::regex_match(output, kDisplayNameWarning);
}

std::string display;

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Connects to the display that wine_program.setup started and runs Wine in its prefix.
class WineSession : public ::testing::Environment {
public:
    void SetUp() override
    {
        std::ifstream in(std::string(WINE_STATE) + "/display");
        std::getline(in, display);
        // A fatal failure here would only skip every case: end the test program instead.
        if (display.empty() || !connectToDisplay(display.c_str())) {
            std::cerr << "no Wine session to connect to: did wine_program.setup run?\n";
            std::exit(1);
        }
        // As wine_session.sh made the prefix; Wine's own messages are not the program's output.
        setenv("WINEPREFIX", WINE_STATE "/prefix", 1);
        setenv("WINEDEBUG", "-all", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
    }
};

const ::testing::Environment *const wineSession = ::testing::AddGlobalTestEnvironment(new WineSession);

class WineProgram : public ::testing::Test {
protected:
    // Each case works in a folder of its own: the Windows programs see it as their current one.
    void SetUp() override
    {
        std::string pattern = std::string(WINE_STATE) + "/case.XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        work = pattern;
        fs::current_path(work);
    }

    void TearDown() override
    {
        for (Program *program : {&quobix, &second, &watch})
            stopProgram(*program);
        fs::current_path(WINE_STATE);
        fs::remove_all(work);
    }

    Program startWindows(const std::string &exe, const std::vector<std::string> &arguments)
    {
        std::vector<std::string> command = {exe};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return startProgram(WINE_PROGRAM, command, display);
    }

    void startQuobix(const std::vector<std::string> &arguments = {}, const std::string &exe = QUOBIX_EXE)
    {
        quobix = startWindows(exe, arguments);
        window = waitForWindow("Quobix", kStartSeconds);
        ASSERT_NE(window, 0u) << "no window titled Quobix; output: " << programOutput(quobix);
    }

    // Opens the watch's window of the given class and title, and waits until it has the foreground.
    void startWatch(const std::string &className, const std::string &title)
    {
        watch = startWindows(FOREGROUND_WATCH_EXE, {className, title});
        ASSERT_TRUE(foregroundBecomes(title, kStartSeconds)) << "foreground: '" << foreground() << "'";
    }

    std::string foreground() const
    {
        std::ifstream in(work / "foreground.txt");
        std::ostringstream title;
        title << in.rdbuf();
        return title.str();
    }

    bool foregroundBecomes(const std::string &title, double seconds)
    {
        return waitUntil(seconds, kPollSeconds, [&] { return foreground() == title; });
    }

    // Without a window manager a click gives the window the keyboard; the right button, to
    // which the program attaches nothing.
    void takeKeyboard()
    {
        ASSERT_TRUE(movePointerInto(window, 20, 20));
        ASSERT_TRUE(xdotool({"click", "3"}));
    }

    void key(const std::string &name) { ASSERT_TRUE(xdotool({"key", name})); }

    void expectEndsWithZeroAfterUp()
    {
        takeKeyboard();
        key("Up");
        EXPECT_EQ(waitForExit(quobix, kEndSeconds), 0) << programOutput(quobix);
    }

    // Several frames as they come: each the model's cube at some step, and not all the same step.
    void expectTheTurningCube()
    {
        ASSERT_TRUE(waitUntil(kStartSeconds, kPollSeconds, [&] {
            return drawnBounds(grabWindow(window)).count > 0;
        })) << "nothing drawn";
        std::set<int> steps;
        for (int frame = 0; frame < kFramesToCompare; ++frame) {
            const Image image = grabWindow(window);
            SCOPED_TRACE(::testing::Message() << "frame " << frame);
            expectCubeFitsTheWindow(image);
            const FrameMatch match = matchingFrame(image);
            EXPECT_GE(match.frame, 0)
                << "the frame is not the model's cube at any step; the closest differs in "
                << match.mismatches << " pixels";
            steps.insert(match.frame);
        }
        EXPECT_GT(steps.size(), 1u) << "the cube does not turn";
        EXPECT_TRUE(keepsChanging(window));
    }

    // A tap (a click of the left button) at (x, y) in the window; the menu it opens there, or 0.
    Window tapForMenu(int x, int y)
    {
        if (!movePointerInto(window, x, y) || !xdotool({"click", "1"}))
            return 0;
        return waitForWindow(kMenuTitle, kMenuSeconds);
    }

    static bool menuCloses()
    {
        return waitUntil(kMenuSeconds, kPollSeconds, [] { return waitForWindow(kMenuTitle, 0.0) == 0; });
    }

    fs::path work;
    Program quobix, second, watch;
    Window window = 0;
};

// What Windows reads from the executable's headers before it runs: a GUI program (no console),
// importing only DLLs that a fresh Windows system holds.
TEST(WindowsExecutable, IsAGuiProgramNeedingOnlyTheSystemsDlls)
{
    Program objdump = startProgram(OBJDUMP_PROGRAM, {"-p", QUOBIX_EXE}, "");
    ASSERT_EQ(waitForExit(objdump, kEndSeconds), 0) << programOutput(objdump);
    const std::string headers = programOutput(objdump);
    stopProgram(objdump);
    EXPECT_TRUE(std::regex_search(headers, std::regex("\nSubsystem\\s+00000002\\s+\\(Windows GUI\\)")))
        << headers;

    std::set<std::string> systemDlls;
    for (const fs::directory_entry &entry :
         fs::directory_iterator(WINE_STATE "/prefix/drive_c/windows/system32"))
        systemDlls.insert(lowerCase(entry.path().filename().string()));
    ASSERT_TRUE(systemDlls.count("kernel32.dll")) << "no system DLLs in the Wine prefix";
    const std::regex import("DLL Name: (\\S+)");
    int imports = 0;
    for (std::sregex_iterator dll(headers.begin(), headers.end(), import), end; dll != end; ++dll, ++imports)
        EXPECT_TRUE(systemDlls.count(lowerCase((*dll)[1])))
            << (*dll)[1] << " is not one of the system's DLLs";
    EXPECT_GT(imports, 0);
}

TEST_F(WineProgram, ShowsOneWindowWithTheTurningCubeAndPrintsNothingOfItsOwn)
{
    startQuobix();
    EXPECT_EQ(windowsTitled("Quobix").size(), 1u);
    const Geometry g = windowGeometry(window);
    EXPECT_EQ(g.width, kDefaultWindowSize);
    EXPECT_EQ(g.height, kDefaultWindowSize);
    expectTheTurningCube();
    EXPECT_EQ(windowsTitled("Quobix").size(), 1u);
    expectEndsWithZeroAfterUp();
    EXPECT_TRUE(printsNothingOfItsOwn(programOutput(quobix))) << programOutput(quobix);
}

TEST_F(WineProgram, ThePictureFollowsTheClientSize)
{
    startQuobix();
    const std::pair<int, int> sizes[] = {{420, 260}, {240, 360}};
    for (const auto &[width, height] : sizes) {
        SCOPED_TRACE(::testing::Message() << width << "x" << height);
        ASSERT_TRUE(xdotool(
            {"windowsize", "--sync", std::to_string(window), std::to_string(width), std::to_string(height)}));
        // The frames drawn before the toolkit saw the new size may still be on screen for a moment.
        EXPECT_TRUE(waitUntil(kEndSeconds, kPollSeconds, [&] {
            const Image frame = grabWindow(window);
            return frame.width == width && frame.height == height && matchingFrame(frame).frame >= 0;
        })) << "no frame of the model's cube at this size";
        expectTheTurningCube();
    }
    expectEndsWithZeroAfterUp();
}

TEST_F(WineProgram, EveryKeyButUpLeavesItRunning)
{
    startQuobix();
    takeKeyboard();
    for (const char *name : kIgnoredKeys) {
        key(name);
        ASSERT_TRUE(isRunning(quobix)) << "ended by " << name;
    }
    sleepSeconds(0.3);
    EXPECT_TRUE(isRunning(quobix));
    EXPECT_TRUE(keepsChanging(window));
    // The keys above reached it: the same way Up does.
    expectEndsWithZeroAfterUp();
}

TEST_F(WineProgram, QuitInTheMenuEndsWithZero)
{
    startQuobix();
    const Window menu = tapForMenu(100, 120);
    ASSERT_NE(menu, 0u) << "no menu after a tap";
    // It opens where the tap was, and stays open for a choice.
    const Geometry m = windowGeometry(menu), g = windowGeometry(window);
    EXPECT_NEAR(m.x, g.x + 100, 8);
    EXPECT_NEAR(m.y, g.y + 120, 8);
    sleepSeconds(0.2);
    ASSERT_TRUE(isRunning(quobix));
    ASSERT_TRUE(moveOntoMenuEntry(menu));
    ASSERT_TRUE(xdotool({"click", "1"}));
    EXPECT_EQ(waitForExit(quobix, kEndSeconds), 0) << programOutput(quobix);
}

TEST_F(WineProgram, LeavingTheMenuWithoutChoosingLeavesItRunning)
{
    startQuobix();
    // Opened with a tap, or with a press dragged off the menu and released in the window; then
    // closed with a click of another button.
    for (const bool drag : {false, true}) {
        SCOPED_TRACE(drag ? "press and drag away" : "tap");
        Window menu = 0;
        if (drag) {
            ASSERT_TRUE(movePointerInto(window, 140, 70));
            ASSERT_TRUE(xdotool({"mousedown", "1"}));
            menu = waitForWindow(kMenuTitle, kMenuSeconds);
            ASSERT_TRUE(releaseAwayFromMenu(window));
        } else {
            menu = tapForMenu(60, 70);
        }
        ASSERT_NE(menu, 0u) << "no menu";
        sleepSeconds(0.2);
        ASSERT_TRUE(isRunning(quobix));
        ASSERT_NE(waitForWindow(kMenuTitle, 0.0), 0u) << "the menu closed by itself";
        ASSERT_TRUE(movePointerInto(window, 250, 250));
        ASSERT_TRUE(xdotool({"click", "3"}));
        EXPECT_TRUE(menuCloses());
        ASSERT_TRUE(isRunning(quobix));
        EXPECT_TRUE(keepsChanging(window));
    }
    expectEndsWithZeroAfterUp();
}

TEST_F(WineProgram, WindowManagerCloseEndsWithZero)
{
    startQuobix();
    sendDeleteWindow(window);
    EXPECT_EQ(waitForExit(quobix, kEndSeconds), 0) << programOutput(quobix);
    EXPECT_TRUE(printsNothingOfItsOwn(programOutput(quobix))) << programOutput(quobix);
}

TEST_F(WineProgram, ASecondCopyEndsAtOnceAndBringsTheFirstForward)
{
    startQuobix();
    // Another program's window, opened after Quobix's, holds the foreground.
    startWatch("Decoy", "Decoy");
    second = startWindows(QUOBIX_EXE, {});
    int status = -1;
    std::size_t mostQuobixWindows = 0;
    const bool ended = waitUntil(kStartSeconds, kPollSeconds, [&] {
        mostQuobixWindows = std::max(mostQuobixWindows, windowsTitled("Quobix").size());
        status = waitForExit(second, 0.0);
        return status != -1;
    });
    ASSERT_TRUE(ended) << "the second copy is still running";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(mostQuobixWindows, 1u) << "the second copy showed a window";
    EXPECT_TRUE(foregroundBecomes("Quobix", kForegroundSeconds)) << "foreground: '" << foreground() << "'";
    EXPECT_TRUE(isRunning(quobix));
    EXPECT_EQ(programOutput(second), "");
    // In the foreground it has the keyboard without a click.
    ASSERT_TRUE(movePointerInto(window, 20, 20));
    key("Up");
    EXPECT_EQ(waitForExit(quobix, kEndSeconds), 0) << programOutput(quobix);
}

TEST_F(WineProgram, AnotherToolkitProgramsWindowDoesNotBlockTheStart)
{
    startWatch("FREEGLUT", "Other demo");
    startQuobix();
    EXPECT_EQ(windowsTitled("Quobix").size(), 1u);
    EXPECT_EQ(windowsTitled("Other demo").size(), 1u);
    EXPECT_TRUE(keepsChanging(window));
    expectEndsWithZeroAfterUp();
}

// The entry hands the whole command line on as one argument, as the handheld's does.
TEST_F(WineProgram, TheCommandLineReachesTheToolkitAsOneArgument)
{
    // Alone, the option reaches glutInit, which says it lacks its value and ends the program.
    quobix = startWindows(QUOBIX_EXE, {"-geometry"});
    EXPECT_EQ(waitForExit(quobix, kStartSeconds), 1);
    EXPECT_NE(programOutput(quobix).find("-geometry parameter must be followed by window geometry settings"),
              std::string::npos)
        << programOutput(quobix);
    EXPECT_TRUE(windowsTitled("Quobix").empty());
    stopProgram(quobix);

    // With its value it is one argument, "-geometry 320x240", which the toolkit does not know.
    startQuobix({"-geometry", "320x240"});
    const Geometry g = windowGeometry(window);
    EXPECT_EQ(g.width, kDefaultWindowSize);
    EXPECT_EQ(g.height, kDefaultWindowSize);
    expectEndsWithZeroAfterUp();
    EXPECT_TRUE(printsNothingOfItsOwn(programOutput(quobix))) << programOutput(quobix);
}

TEST_F(WineProgram, TheZipPackageRunsFromAFolderWithANonAsciiName)
{
    const fs::path folder = work / "Квобикс café";
    fs::create_directories(folder);
    Program unpack = startProgram(
        "sh",
        {"-c", "cd \"$1\" && exec \"$2\" -E tar xf \"$3\"", "sh", folder.string(), CMAKE_PROGRAM, QUOBIX_ZIP},
        display);
    ASSERT_EQ(waitForExit(unpack, kEndSeconds), 0) << programOutput(unpack);
    stopProgram(unpack);

    const fs::path unpacked = folder / ("quobix-" + std::string(QUOBIX_VERSION) + "-win64");
    std::set<std::string> files;
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.insert(fs::relative(entry.path(), unpacked).string());
    EXPECT_EQ(files, (std::set<std::string>{"LICENSE", "README.md", "quobix.exe"}));

    startQuobix({}, (unpacked / "quobix.exe").string());
    expectTheTurningCube();
    expectEndsWithZeroAfterUp();
    EXPECT_TRUE(printsNothingOfItsOwn(programOutput(quobix))) << programOutput(quobix);
}

} // namespace
