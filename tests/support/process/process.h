// Processes a test starts, each owned by a move-only handle: when the handle goes, the process is
// ended and reaped (bounded, SIGKILL after SIGTERM) and the temporary file of its output removed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "pace.h"
#include "temporary.h"

// GoogleTest's, which the tests that check a result include; here it would come after Xlib's
// headers, whose macros None and Bool break it.
namespace testing {
class AssertionResult;
}

// waitForExit's answers that are not an exit status.
constexpr int kStillRunning = -1;
constexpr int kNoStatus = -2; // it never started, or its status was lost

// How to start a program: what startProgram needs besides the program itself.
struct ProgramStart {
    std::vector<std::string> command;     // the program, looked up in PATH, then its arguments
    std::string display;                  // DISPLAY for it; unset when empty
    std::vector<std::string> environment; // NAME=value settings on top of the test's own
    bool captureOutput = true;            // to a file that programOutput reads, or thrown away
    int inheritedDescriptor = -1;         // one the program keeps open, such as Xvfb's -displayfd
    std::string folder;                   // its working folder; the test's own when empty
    // For a program that runs another and reports how that one ended: the environment variable
    // that names a file for the report, an exit status in decimal. Once the program has ended,
    // waitForExit answers with the status reported, or with its own when it reported none.
    std::string statusReportVariable;
    // For a program whose start fails now and then before it can do anything (Wine's does): whether
    // a program that ended with this status and status report failed so. Such a start is made
    // again, up to kProgramStartTries in all; the status and output are then the last start's.
    std::function<bool(int status, const std::string &report)> failedStart;
};
inline constexpr int kProgramStartTries = 3;

class Program {
public:
    Program() = default;
    ~Program();
    Program(Program &&other) noexcept;
    Program &operator=(Program &&other) noexcept;
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    // The running process, or -1 once it has ended (or never started).
    int pid() const { return pid_; }
    // Where its standard output and error go; empty when they are thrown away.
    const std::string &outputPath() const { return output_.path(); }
    // The file of its status report; empty when it makes none.
    const std::string &statusReportPath() const { return statusReport_.path(); }
    // Whether its status, once it has ended, is the one its status report gave, rather than its own.
    bool statusWasReported() const { return statusWasReported_; }

private:
    friend Program startProgram(const ProgramStart &how);
    friend void launch(Program &program);
    friend int waitForExit(Program &program, double seconds);
    friend void stopProgram(Program &program, double termSeconds);
    // Whether it has ended, reaping it then; one look, without waiting.
    bool reapIfEnded();

    int pid_ = -1;
    int status_ = kNoStatus;
    bool statusWasReported_ = false;
    TemporaryFile output_;
    TemporaryFile statusReport_;
    // How it was started, for a start made again, and how many starts are left.
    ProgramStart start_;
    int startsLeft_ = 0;
};

// Starts a program as a child of this process; a test that dies takes its children with it.
Program startProgram(const ProgramStart &how);

// Starts path with the arguments on display, output captured.
Program startProgram(const std::string &path, const std::vector<std::string> &arguments,
                     const std::string &display, const std::vector<std::string> &environment = {});

// Starts path as startProgram does, through emulator (its command and arguments) when that is not
// empty: a program built for another processor than the machine's. The settings go to the program.
Program startProgramOn(const std::vector<std::string> &emulator, const std::string &path,
                       const std::vector<std::string> &arguments, const std::string &display,
                       const std::vector<std::string> &environment = {});

// Waits up to seconds for the program to end: its exit status, 128 + the signal that ended it,
// kStillRunning or kNoStatus. Once it has ended, always that status.
int waitForExit(Program &program, double seconds);
// Waits for the program to end, as long as one of the pace may take for what (its end once told,
// or its whole run): success when it ended with status. Otherwise the failure says how it ended,
// or what was waited for and how long, and what it wrote.
::testing::AssertionResult endsWith(Program &program, int status, const Pace &pace,
                                    Awaited what = Awaited::End);
bool isRunning(Program &program);
// How long a program has to end after SIGTERM before it gets SIGKILL.
constexpr double kTermSeconds = 5.0;
// Ends it now if it still runs: SIGTERM, then SIGKILL when it has not ended within termSeconds;
// bounded.
void stopProgram(Program &program, double termSeconds = kTermSeconds);
std::string programOutput(const Program &program);
// When process pid started, in clock ticks since boot, as its /proc stat line gives it: with the pid
// it names one process for good. Empty once the process has ended, reaped or not.
std::string processStart(int pid);

void sleepSeconds(double seconds);
