// quobix.exe, the Windows build, on Wine, driven with xdotool as a user would: the behaviours both
// builds share, and the Windows build's own: its headers, a second copy, another toolkit program's
// window, the command line as one argument, and the ZIP package and the controls its README.txt
// names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "program_checks.h"
#include "wine_driver.h"
#include "wine_session.h"
#include "windows_zip.h"
#include "wine_paths.h"

namespace {

namespace fs = std::filesystem;

// Where a mouse button is tried: well inside the window, room for the menu below and beside it.
constexpr int kGestureX = 100, kGestureY = 120;

// A control as README.txt names it: a key by its xdotool name, or a mouse button by its number;
// neither when the words name neither.
struct Gesture {
    std::string key;
    int button = 0;
};
Gesture gestureNamed(const std::string &words)
{
    static const std::regex arrow("(Up|Down|Left|Right) arrow key"), key("(\\S+) key"),
        button("(Left|Middle|Right) mouse button");
    static const std::map<std::string, int> buttons = {{"Left", 1}, {"Middle", 2}, {"Right", 3}};
    // What a row adds in brackets ("or a tap") is another way of doing the same.
    const std::string name = std::regex_replace(words, std::regex(" *\\(.*\\)"), "");
    std::smatch found;
    if (std::regex_match(name, found, arrow) || std::regex_match(name, found, key))
        return {found[1], 0};
    if (std::regex_match(name, found, button))
        return {"", buttons.at(found[1])};
    return {};
}

// The gesture done as its user would: the keyboard taken as on Windows, for a key.
bool perform(ProgramDriver &driver, const Gesture &gesture)
{
    if (gesture.button != 0)
        return movePointerInto(driver.window(), kGestureX, kGestureY) &&
               xdotool({"click", std::to_string(gesture.button)});
    return driver.takeKeyboard() && driver.key(gesture.key);
}

INSTANTIATE_TEST_SUITE_P(Shared, ProgramBehaviour, ::testing::Values(kWindowsBuild), buildName);
INSTANTIATE_TEST_SUITE_P(Shared, ProgramMenu, ::testing::Values(kWindowsBuild), buildName);

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The Windows build's own cases, each in a folder of its own, where the other program's window
// (test_window.exe) reports the foreground.
class WineProgram : public WindowsProgram {
protected:
    void TearDown() override
    {
        for (Program *program : {&second, &other})
            stopProgram(*program);
        WindowsProgram::TearDown();
    }

    std::string foreground() const { return reportedForeground(work); }

    const ScratchFolder work{"wine-case"};
    Program second, other;
};

// What Windows reads from the executable's headers before it runs: a GUI program (no console),
// importing only DLLs that a fresh Windows system holds.
TEST(WindowsExecutable, IsAGuiProgramNeedingOnlyTheSystemsDlls)
{
    Program objdump = startProgram(kObjdumpProgram, {"-p", kQuobixExe}, "");
    ASSERT_TRUE(endsWith(objdump, 0, kMachinePace, Awaited::Run));
    const std::string headers = programOutput(objdump);
    stopProgram(objdump);
    EXPECT_TRUE(std::regex_search(headers, std::regex("\nSubsystem\\s+00000002\\s+\\(Windows GUI\\)")))
        << headers;

    std::set<std::string> systemDlls;
    for (const fs::directory_entry &entry :
         fs::directory_iterator(fs::path(std::getenv("WINEPREFIX")) / "drive_c/windows/system32"))
        systemDlls.insert(lowerCase(entry.path().filename().string()));
    ASSERT_TRUE(systemDlls.count("kernel32.dll")) << "no system DLLs in the Wine prefix";
    const std::regex import("DLL Name: (\\S+)");
    int imports = 0;
    for (std::sregex_iterator dll(headers.begin(), headers.end(), import), end; dll != end; ++dll, ++imports)
        EXPECT_TRUE(systemDlls.count(lowerCase((*dll)[1])))
            << (*dll)[1] << " is not one of the system's DLLs";
    EXPECT_GT(imports, 0);
}

TEST_F(WineProgram, ASecondCopyEndsAtOnceAndBringsTheFirstForward)
{
    start();
    // Another program's window, opened after Quobix's, holds the foreground.
    ASSERT_TRUE(startOtherWindow(other, work, "Decoy", "Decoy"));
    second = startWindows(kQuobixExe, {});
    int status = -1;
    std::size_t mostQuobixWindows = 0;
    const bool ended = waitUntil(kWindowsPace.seconds(Awaited::Run), kPollSeconds, [&] {
        mostQuobixWindows = std::max(mostQuobixWindows, windowsTitled(kTitle).size());
        status = waitForExit(second, 0.0);
        return status != -1;
    });
    ASSERT_TRUE(ended) << "the second copy is still running; " << kWindowsPace.reached(Awaited::Run);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(mostQuobixWindows, 1u) << "the second copy showed a window";
    EXPECT_TRUE(foregroundBecomes(work, kTitle));
    EXPECT_TRUE(isRunning(driver->program()));
    EXPECT_EQ(programOutput(second), "");
    // In the foreground it has the keyboard without a click.
    ASSERT_TRUE(movePointerInto(driver->window(), 20, 20));
    ASSERT_TRUE(driver->key("Up"));
    EXPECT_TRUE(endsWith(driver->program(), 0, driver->pace));
}

TEST_F(WineProgram, AnotherToolkitProgramsWindowDoesNotBlockTheStart)
{
    ASSERT_TRUE(startOtherWindow(other, work, "FREEGLUT", "Other demo"));
    start();
    EXPECT_EQ(windowsTitled(kTitle).size(), 1u);
    EXPECT_EQ(windowsTitled("Other demo").size(), 1u);
    EXPECT_TRUE(drawsNewFrames(*driver));
    expectEndsWithZeroAfterUp(*driver);
}

// The entry hands the whole command line on as one argument, as the handheld's does.
TEST_F(WineProgram, TheCommandLineReachesTheToolkitAsOneArgument)
{
    // Alone, the option reaches glutInit, which says it lacks its value and ends the program.
    Program alone = startWindows(kQuobixExe, {"-geometry"});
    EXPECT_TRUE(endsWith(alone, 1, kWindowsPace, Awaited::Run));
    EXPECT_NE(programOutput(alone).find("-geometry parameter must be followed by window geometry settings"),
              std::string::npos)
        << programOutput(alone);
    EXPECT_TRUE(windowsTitled(kTitle).empty());

    // With its value it is one argument, "-geometry 320x240", which the toolkit does not know.
    start({"-geometry", "320x240"});
    const Geometry g = windowGeometry(driver->window());
    EXPECT_EQ(g.width, kDefaultWindowSize);
    EXPECT_EQ(g.height, kDefaultWindowSize);
    expectEndsWithZeroAfterUp(*driver);
    EXPECT_TRUE(driver->printsNothingOfItsOwn(driver->output())) << driver->output();
}

TEST_F(WineProgram, TheZipPackageRunsFromAFolderWithANonAsciiName)
{
    const fs::path folder = fs::path(work.path()) / "Квобикс café";
    fs::create_directories(folder);
    const fs::path unpacked = unpackZip(folder.string());
    ASSERT_FALSE(unpacked.empty());
    std::set<std::string> files;
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.insert(fs::relative(entry.path(), unpacked).string());
    EXPECT_EQ(files, (std::set<std::string>{"LICENSE", "README.txt", "licences/freeglut.txt",
                                            "licences/mingw-w64-runtime.txt", "quobix.exe"}));

    start({}, (unpacked / "quobix.exe").string());
    expectTheTurningCube(*driver);
    expectEndsWithZeroAfterUp(*driver);
    EXPECT_TRUE(driver->printsNothingOfItsOwn(driver->output())) << driver->output();
}

// Each control in README.txt's table of them, done to the program unpacked from the ZIP as the
// table says: a key that ends the program ends it; the button that opens the menu opens it, and
// the entry the table names, its one entry, ends it.
TEST_F(WineProgram, EachControlTheReadmeNamesDoesWhatItSays)
{
    const std::string unpacked = unpackZip(work.path());
    ASSERT_FALSE(unpacked.empty());
    const std::vector<ReadmeRow> controls = readmeTable(readFile(unpacked + "/README.txt"), "Controls");
    ASSERT_FALSE(controls.empty()) << "README.txt names no controls";
    static const std::regex ends(".*ends the program\\."),
        menu("opens a menu.*: choose (\\S+) to end the program\\.");
    for (const ReadmeRow &row : controls) {
        SCOPED_TRACE(row.name + ": " + row.text);
        const Gesture gesture = gestureNamed(row.name);
        ASSERT_TRUE(!gesture.key.empty() || gesture.button != 0) << "names no key or mouse button";
        std::smatch entry;
        const bool opensMenu = std::regex_match(row.text, entry, menu);
        ASSERT_TRUE(opensMenu || std::regex_match(row.text, ends)) << "says what this test cannot try";
        start({}, unpacked + "/quobix.exe");
        ASSERT_TRUE(perform(*driver, gesture));
        if (opensMenu) {
            EXPECT_EQ(entry[1].str(), kQuitLabel) << "the menu's one entry";
            const Window shown = driver->findMenu();
            ASSERT_NE(shown, 0u) << "no menu; " << driver->reached(Awaited::Menu);
            ASSERT_TRUE(moveOntoMenuEntry(shown));
            ASSERT_TRUE(xdotool({"click", "1"}));
        }
        EXPECT_TRUE(endsWith(driver->program(), 0, driver->pace));
        ASSERT_TRUE(driver->stop()) << "the window stayed; " << driver->reached(Awaited::End);
    }
}

} // namespace
