// How the session runs a Windows program: through exit_reporter.exe, whose report gives the status
// that Wine would give the program's Unix process, and which hands the program its command line
// and output as they were and none of its own settings. And its other program's window
// (test_window.exe), which holds the foreground as a desktop's windows do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "status_report.h"
#include "wine_session.h"
#include "wine_paths.h"
#include "x_session.h"

namespace {

// Wine's own command interpreter, in the session's prefix.
std::string commandInterpreter()
{
    return std::string(std::getenv("WINEPREFIX")) + "/drive_c/windows/system32/cmd.exe";
}

TEST(Session, AProgramsStatusIsTheOneWineGivesItsExitCode)
{
    // The exit code, as cmd reads it, and the status: its low byte, or 1 when that alone is 0.
    const struct {
        const char *code;
        int status;
    } cases[] = {
        {"0", 0}, {"7", 7}, {"255", 255}, {"256", 1}, {"258", 2}, {"-1073741819", 5},
    };
    for (const auto &c : cases) {
        Program program = startWindows(commandInterpreter(), {"/c", "exit", c.code});
        EXPECT_TRUE(endsWith(program, c.status, kWindowsPace, Awaited::Run)) << "exit code " << c.code;
    }
}

// Wine fails a start now and then with an internal error: the reporter tries again, a few times,
// and then gives up as a shell does, naming the error. FAILED_STARTS_VARIABLE has it take its
// first tries as failed that way.
TEST(Session, AStartThatWineFailsInternallyIsTriedAgainAFewTimes)
{
    constexpr int kNotRun = 127;
    const struct {
        const char *failedStarts;
        int status;
    } cases[] = {{"0", 7}, {"1", 7}, {"2", 7}, {"3", kNotRun}};
    for (const auto &c : cases) {
        Program program = startWindows(commandInterpreter(), {"/c", "exit", "7"}, "",
                                       {std::string(FAILED_STARTS_VARIABLE "=") + c.failedStarts});
        EXPECT_TRUE(endsWith(program, c.status, kWindowsPace, Awaited::Run)) << c.failedStarts << " failed";
        if (c.status == kNotRun) {
            EXPECT_NE(programOutput(program).find("could not start the program: error 1359"), std::string::npos)
                << programOutput(program);
        }
    }
}

// What cmd echoes is its command line as Wine made it, and the report's variable unexpanded when
// it has none: the same as when Wine runs it itself.
TEST(Session, AProgramGetsItsCommandLineAndOutputAsWineGivesThemAndNoReport)
{
    const std::vector<std::string> words = {"/c", "echo",      "one  \"two three\"",
                                            "",   "caf\u00e9", "%" STATUS_REPORT_VARIABLE "%"};
    Program reported = startWindows(commandInterpreter(), words);
    ASSERT_TRUE(endsWith(reported, 0, kWindowsPace, Awaited::Run));
    std::vector<std::string> arguments = {commandInterpreter()};
    arguments.insert(arguments.end(), words.begin(), words.end());
    Program itself = startProgram(kWineProgram, arguments, "");
    // Run without the reporter, its status can be lost as Wine ends it: only its output counts.
    waitForExit(itself, kWindowsPace.seconds(Awaited::Run));
    EXPECT_NE(programOutput(itself).find(STATUS_REPORT_VARIABLE), std::string::npos) << programOutput(itself);
    EXPECT_EQ(programOutput(reported), programOutput(itself));
}

// X's focus moved from a window of Wine's to one not Wine's (here the root, as when a window that
// had the focus closes) leaves the foreground to the desktop, which has no title: the window takes
// it back, and a case waiting for it to hold the foreground is not left waiting for good.
TEST(Session, TheTestWindowTakesTheForegroundBackFromTheDesktop)
{
    const ScratchFolder work("wine-case");
    Program window;
    ASSERT_TRUE(openTestWindow(window, work, {"Decoy", "Decoy"}, "Decoy"));
    const std::vector<Window> decoys = windowsTitled("Decoy");
    ASSERT_EQ(decoys.size(), 1u);
    ASSERT_TRUE(xdotool({"windowfocus", "--sync", std::to_string(decoys[0])}));
    ASSERT_TRUE(xdotool({"windowfocus", "--sync", std::to_string(DefaultRootWindow(xConnection()))}));
    // The titles seen from the first time the window had the foreground: then the desktop's, and
    // the window's again.
    std::vector<std::string> seen;
    const bool back = waitUntil(kWindowsPace.seconds(Awaited::Foreground), kPollSeconds, [&] {
        const std::vector<std::string> titles = reportedForegrounds(work);
        seen.assign(std::find(titles.begin(), titles.end(), "Decoy"), titles.end());
        return seen == std::vector<std::string>{"Decoy", "", "Decoy"};
    });
    EXPECT_TRUE(back) << "the foreground was " << quotedTitles(seen) << " in turn; "
                      << kWindowsPace.reached(Awaited::Foreground);
    stopProgram(window);
}

// exit_reporter.exe writes to its report as soon as it runs, so that a report left empty tells a
// start that Wine failed from a reporter that ran.
TEST(Session, TheReportSaysTheReporterRunsWhileItsProgramRuns)
{
    const ScratchFolder work("wine-case");
    Program window;
    ASSERT_TRUE(openTestWindow(window, work, {"Decoy", "Decoy"}, "Decoy"));
    EXPECT_EQ(readFile(window.statusReportPath()), RUNNING_REPORT);
    stopProgram(window);
}

// A start counts as one that Wine failed when exit_reporter.exe never wrote to its report, and
// only then.
TEST(Session, AStartIsWinesFailureOnlyWhenTheReporterNeverRan)
{
    const struct {
        int status;
        const char *report;
        bool failed;
    } cases[] = {{1, "", true},     {53, "", true},   {0, "", false}, {1, RUNNING_REPORT, false},
                 {1, "1\n", false}, {0, "0\n", false}};
    for (const auto &c : cases)
        EXPECT_EQ(wineFailedTheStart(c.status, c.report), c.failed) << c.status << " '" << c.report << "'";
}

// What the session runs on, as setup recorded it: its X server, its Wine server and
// desktop_user.exe, each running as the process the record names, so that a failure that says
// one has ended can be believed.
TEST(Session, ItsKeepersAreRecordedAndRunning)
{
    const struct {
        const char *record;
        const char *command; // a word of the process's command line
    } keepers[] = {
        {"xvfb.pid", "Xvfb"}, {"wineserver.pid", "wineserver"}, {"desktop-user.pid", "desktop_user.exe"}};
    for (const auto &keeper : keepers) {
        std::istringstream record(readFile(std::string(kWineState) + "/" + keeper.record));
        int pid = 0;
        std::string start;
        ASSERT_TRUE(record >> pid >> start) << keeper.record << " holds no record";
        std::string command = readFile("/proc/" + std::to_string(pid) + "/cmdline");
        std::replace(command.begin(), command.end(), '\0', ' ');
        EXPECT_NE(command.find(keeper.command), std::string::npos)
            << keeper.record << " names process " << pid << ": " << command;
    }
    const std::vector<std::string> ended = endedKeepers(kWineState);
    EXPECT_TRUE(ended.empty()) << "ended: " << ended.front();
}

// A keeper counts as ended once its process has gone, or the pid names a later process, or there
// is no record of it.
TEST(Session, AKeeperThatHasGoneIsNamed)
{
    Program running = startProgram("sleep", {"600"}, "");
    Program reaped = startProgram("sh", {"-c", "exit 0"}, "");
    const int reapedPid = reaped.pid();
    ASSERT_EQ(waitForExit(reaped, kMachinePace.seconds(Awaited::Run)), 0);
    ASSERT_TRUE(waitUntil(kMachinePace.seconds(Awaited::Run), kPollSeconds,
                          [&] { return !processStart(running.pid()).empty(); }));
    const std::string runs = std::to_string(running.pid()) + " " + processStart(running.pid());
    const struct {
        const char *what;
        std::string xvfb, wineserver, desktopUser; // the records; none when "-"
        std::vector<std::string> ended;
    } cases[] = {
        {"all running", runs, runs, runs, {}},
        {"one reaped", runs, std::to_string(reapedPid) + " 1", runs, {"its Wine server"}},
        {"a later process", runs, runs, std::to_string(running.pid()) + " 1", {"desktop_user.exe"}},
        {"no record", "-", runs, "", {"its X server", "desktop_user.exe"}},
    };
    for (const auto &c : cases) {
        const ScratchFolder state("wine-keepers");
        for (const auto &[file, record] :
             {std::pair{"xvfb.pid", c.xvfb}, std::pair{"wineserver.pid", c.wineserver},
              std::pair{"desktop-user.pid", c.desktopUser}})
            if (record != "-")
                std::ofstream(state.file(file)) << record << "\n";
        EXPECT_EQ(endedKeepers(state.path()), c.ended) << c.what;
    }
}

} // namespace
