// The process handles of the test harness: they end and reap what they own, bounded, and touch no
// other child.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <utility>

#include "polling.h"
#include "process.h"

namespace {

const double kSeconds = kMachinePace.seconds(Awaited::Run);

bool exists(const std::string &path) { return std::ifstream(path).good(); }

// Whether pid is no process at all: neither running nor a zombie left unreaped.
bool gone(int pid) { return kill(pid, 0) != 0 && errno == ESRCH; }

std::string commandOf(int pid)
{
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

TEST(Process, EndsWithItsExitStatusOrSignal)
{
    Program exits = startProgram("sh", {"-c", "exit 3"}, "");
    EXPECT_EQ(waitForExit(exits, kSeconds), 3);
    EXPECT_EQ(waitForExit(exits, 0.0), 3) << "the status is kept";
    Program killed = startProgram("sh", {"-c", "kill -9 $$"}, "");
    EXPECT_EQ(waitForExit(killed, kSeconds), 128 + SIGKILL);
    Program missing = startProgram("no-such-program-quobix", {}, "");
    EXPECT_EQ(waitForExit(missing, kSeconds), 127);
    EXPECT_NE(programOutput(missing).find("cannot run"), std::string::npos) << programOutput(missing);
}

// A program that runs another and reports how that one ended: the status it reports is the one
// that counts, however it ends itself; without a report that is a status, its own.
TEST(Process, AReportedStatusStandsForTheProgramsOwn)
{
    const struct {
        const char *script;
        int status;
        bool reported; // the status is the report's, not the program's own
    } cases[] = {
        {"echo 3 >\"$REPORT\"; kill -9 $$", 3, true},   {"printf 0 >\"$REPORT\"; exit 9", 0, true},
        {"printf 255 >\"$REPORT\"; exit 0", 255, true}, {"exit 5", 5, false},
        {"echo x3 >\"$REPORT\"; exit 6", 6, false},     {"echo 256 >\"$REPORT\"; exit 6", 6, false},
        {"echo >\"$REPORT\"; exit 6", 6, false},
    };
    for (const auto &c : cases) {
        ProgramStart how;
        how.command = {"sh", "-c", c.script};
        how.statusReportVariable = "REPORT";
        Program reporter = startProgram(how);
        EXPECT_EQ(waitForExit(reporter, kSeconds), c.status) << c.script << ": " << programOutput(reporter);
        // Handed on, the handle keeps where its status came from.
        const Program handedOn = std::move(reporter);
        EXPECT_EQ(handedOn.statusWasReported(), c.reported) << c.script;
    }
}

TEST(Process, WaitingIsBounded)
{
    Program sleeper = startProgram("sleep", {"600"}, "");
    EXPECT_EQ(waitForExit(sleeper, 0.2), kStillRunning);
    EXPECT_TRUE(isRunning(sleeper));
}

TEST(Process, TheHandleEndsAndReapsItsProgramAndRemovesItsOutput)
{
    int pid = -1;
    std::string output;
    {
        Program sleeper = startProgram("sleep", {"600"}, "");
        pid = sleeper.pid();
        output = sleeper.outputPath();
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(exists(output));
        Program moved = std::move(sleeper);
        EXPECT_EQ(sleeper.pid(), -1);
        EXPECT_EQ(moved.pid(), pid);
        EXPECT_TRUE(isRunning(moved));
    }
    EXPECT_TRUE(gone(pid));
    EXPECT_FALSE(exists(output));
}

TEST(Process, AProgramDeafToSigtermGetsSigkill)
{
    // An ignored signal stays ignored across exec: this sleep does not end on SIGTERM.
    Program deaf = startProgram("sh", {"-c", "trap '' TERM; exec sleep 600"}, "");
    const int pid = deaf.pid();
    ASSERT_TRUE(waitUntil(kSeconds, kPollSeconds, [&] { return commandOf(pid) == "sleep"; }));
    // The usual grace after SIGTERM is no part of the case: a short one shows the same.
    constexpr double kShortGraceSeconds = 0.1;
    stopProgram(deaf, kShortGraceSeconds);
    EXPECT_EQ(waitForExit(deaf, 0.0), 128 + SIGKILL);
    EXPECT_TRUE(gone(pid));
}

TEST(Process, AHandleThatNeverStartedWaitsOnNoOtherChild)
{
    // Waiting on "no process" must not reap whichever child ends next.
    Program other = startProgram("sh", {"-c", "exit 5"}, "");
    sleepSeconds(0.2);
    Program never;
    EXPECT_EQ(waitForExit(never, 0.5), kNoStatus);
    EXPECT_FALSE(isRunning(never));
    EXPECT_EQ(waitForExit(other, kSeconds), 5) << "another wait took its status";
}

TEST(Process, TheEnvironmentListReachesTheProgramAsGiven)
{
    Program shell = startProgram("sh", {"-c", "printf '%s|%s|%s' \"$A\" \"$B\" \"${DISPLAY-unset}\""}, "",
                                 {"A=one two", "B=x=y|z"});
    ASSERT_EQ(waitForExit(shell, kSeconds), 0);
    EXPECT_EQ(programOutput(shell), "one two|x=y|z|unset");
    Program onDisplay = startProgram("sh", {"-c", "printf %s \"$DISPLAY\""}, ":42");
    ASSERT_EQ(waitForExit(onDisplay, kSeconds), 0);
    EXPECT_EQ(programOutput(onDisplay), ":42");
}

TEST(Process, RunsInTheFolderItIsGivenOrFailsToStart)
{
    const ScratchFolder folder("process-folder");
    ProgramStart how;
    how.command = {"sh", "-c", "pwd"};
    how.folder = folder.path();
    Program inFolder = startProgram(how);
    ASSERT_EQ(waitForExit(inFolder, kSeconds), 0);
    EXPECT_EQ(programOutput(inFolder), folder.path() + "\n");
    how.folder = folder.file("missing");
    Program missing = startProgram(how);
    EXPECT_EQ(waitForExit(missing, kSeconds), 127);
    EXPECT_NE(programOutput(missing).find("cannot enter"), std::string::npos) << programOutput(missing);
}

} // namespace

// The start time of a process, with which its pid names it for good: what /proc says, whatever the
// program's name holds, and nothing once it has ended, reaped or not.
TEST(Process, AProcessStartIsTheOneProcSaysUntilItEnds)
{
    // The same field as the shell reads it, after the last ") " of the line.
    const auto startAsTheShellReadsIt = [](int pid) {
        Program shell = startProgram(
            "sh",
            {"-c", "sed 's/.*) //' /proc/" + std::to_string(pid) + "/stat | cut -d' ' -f20 | tr -d '\\n'"},
            "");
        EXPECT_EQ(waitForExit(shell, kSeconds), 0) << programOutput(shell);
        return programOutput(shell);
    };
    // A name with what ends the name field in it: the real end is the line's last ") ". (Not this
    // process: an emulator makes up its own /proc entry for the program it runs.)
    const ScratchFolder folder("process-start");
    const std::string oddName = folder.file("a) 1 (b) R c");
    Program copy = startProgram("cp", {"/bin/sleep", oddName}, "");
    ASSERT_EQ(waitForExit(copy, kSeconds), 0) << programOutput(copy);
    Program odd = startProgram(oddName, {"600"}, "");
    ASSERT_TRUE(waitUntil(kSeconds, kPollSeconds, [&] { return commandOf(odd.pid()) == "a) 1 (b) R c"; }));
    EXPECT_EQ(processStart(odd.pid()), startAsTheShellReadsIt(odd.pid()));
    EXPECT_FALSE(processStart(odd.pid()).empty());

    Program ended = startProgram("sh", {"-c", "exit 0"}, "");
    const int pid = ended.pid();
    const auto zombie = [pid] {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("State:", 0) == 0)
                return line.find('Z') != std::string::npos;
        return false;
    };
    ASSERT_TRUE(waitUntil(kSeconds, kPollSeconds, zombie)) << "no zombie left to look at";
    EXPECT_EQ(processStart(pid), "") << "a zombie";
    ASSERT_EQ(waitForExit(ended, kSeconds), 0);
    EXPECT_EQ(processStart(pid), "") << "reaped";
}

// A program whose start can fail before it runs is started again, a bounded number of times, and
// its status and output are then those of its last start; a program that ran is never started
// again, however it ended.
TEST(Process, AStartThatFailedIsMadeAgainABoundedNumberOfTimes)
{
    const ScratchFolder folder("process-starts");
    // Each start is counted; the program reports "ran" as its first act unless its start "fails".
    const struct {
        const char *what;
        const char *script; // $1: the start's number
        int status;
        int starts;
        const char *output;
    } cases[] = {
        {"its first start fails", "[ $1 -gt 1 ] || exit 1; echo ran >\"$REPORT\"; echo last; exit 0", 0, 2,
         "last\n"},
        {"every start fails", "echo start $1; exit 1", 1, kProgramStartTries, "start 3\n"},
        {"it ran and then failed", "echo ran >\"$REPORT\"; exit 1", 1, 1, ""},
        {"it ended well without running", "exit 0", 0, 1, ""},
    };
    for (const auto &c : cases) {
        const std::string counter = folder.file(std::string("starts-") + c.what);
        ProgramStart how;
        how.command = {"sh", "-c",
                       "n=$(($(cat '" + counter + "' 2>/dev/null || echo 0) + 1)); echo $n >'" + counter +
                           "'; set -- $n; " + c.script};
        how.statusReportVariable = "REPORT";
        how.failedStart = [](int status, const std::string &report) { return status != 0 && report.empty(); };
        Program program = startProgram(how);
        EXPECT_EQ(waitForExit(program, kSeconds), c.status) << c.what;
        EXPECT_EQ(readFile(counter), std::to_string(c.starts) + "\n") << c.what;
        EXPECT_EQ(programOutput(program), c.output) << c.what;
    }
}
