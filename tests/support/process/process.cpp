// Starting, waiting for and ending the processes a test owns.
#include "process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <utility>

#include <gtest/gtest.h>

#include "polling.h"

extern char **environ;

namespace {

// How long a process has to end after SIGKILL before the test gives up on it.
constexpr double kKillSeconds = 10.0;

std::vector<char *> pointersTo(std::vector<std::string> &strings)
{
    std::vector<char *> pointers;
    for (std::string &s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::string nameOf(const std::string &setting) { return setting.substr(0, setting.find('=')); }

// The test's environment with DISPLAY and the given settings in place of what it had of them.
std::vector<std::string> environmentFor(const ProgramStart &how)
{
    std::vector<std::string> settings = how.environment;
    if (!how.display.empty())
        settings.push_back("DISPLAY=" + how.display);
    std::vector<std::string> result;
    for (char **entry = environ; *entry != nullptr; ++entry) {
        const std::string name = nameOf(*entry);
        bool replaced = name == "DISPLAY";
        for (const std::string &setting : settings)
            replaced = replaced || nameOf(setting) == name;
        if (!replaced)
            result.push_back(*entry);
    }
    result.insert(result.end(), settings.begin(), settings.end());
    return result;
}

// In the child, between fork and exec.
[[noreturn]] void becomeProgram(const ProgramStart &how, const std::string &outputPath, pid_t parent,
                                std::vector<char *> &argv, std::vector<char *> &envp)
{
    // A test that dies, of an X error say, takes its server and programs with it; and one that
    // died before this line would not.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent)
        _exit(127);
    const int in = open("/dev/null", O_RDONLY);
    const int out =
        outputPath.empty() ? open("/dev/null", O_WRONLY) : open(outputPath.c_str(), O_WRONLY | O_TRUNC);
    dup2(in, 0);
    dup2(out, 1);
    dup2(out, 2);
    if (how.inheritedDescriptor >= 0)
        fcntl(how.inheritedDescriptor, F_SETFD, 0);
    if (!how.folder.empty() && chdir(how.folder.c_str()) != 0) {
        std::fprintf(stderr, "cannot enter %s: %s\n", how.folder.c_str(), std::strerror(errno));
        _exit(127);
    }
    execvpe(argv[0], argv.data(), envp.data());
    std::fprintf(stderr, "cannot run %s: %s\n", argv[0], std::strerror(errno));
    _exit(127);
}

int statusOf(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw); }

// The exit status in a status report: 0 to 255 in decimal, a line end after it allowed; otherwise
// none, kNoStatus.
int reportedStatus(const std::string &report)
{
    const std::size_t end = report.find_last_not_of("\r\n") + 1;
    if (end == 0 || end > 3 || report.find_first_not_of("0123456789") < end)
        return kNoStatus;
    const int status = std::stoi(report.substr(0, end));
    return status <= 255 ? status : kNoStatus;
}

} // namespace

Program::~Program() { stopProgram(*this); }

Program::Program(Program &&other) noexcept
    : pid_(std::exchange(other.pid_, -1)), status_(std::exchange(other.status_, kNoStatus)),
      statusWasReported_(std::exchange(other.statusWasReported_, false)), output_(std::move(other.output_)),
      statusReport_(std::move(other.statusReport_)), start_(std::move(other.start_)),
      startsLeft_(std::exchange(other.startsLeft_, 0))
{
}

Program &Program::operator=(Program &&other) noexcept
{
    if (this != &other) {
        stopProgram(*this);
        pid_ = std::exchange(other.pid_, -1);
        status_ = std::exchange(other.status_, kNoStatus);
        statusWasReported_ = std::exchange(other.statusWasReported_, false);
        output_ = std::move(other.output_);
        statusReport_ = std::move(other.statusReport_);
        start_ = std::move(other.start_);
        startsLeft_ = std::exchange(other.startsLeft_, 0);
    }
    return *this;
}

bool Program::reapIfEnded()
{
    if (pid_ <= 0)
        return true;
    int raw = 0;
    const pid_t result = waitpid(pid_, &raw, WNOHANG);
    if (result == pid_) {
        const std::string report = readFile(statusReport_.path());
        if (startsLeft_ > 0 && start_.failedStart(statusOf(raw), report)) {
            launch(*this);
            return pid_ <= 0;
        }
        status_ = statusOf(raw);
        const int reported = statusReport_.path().empty() ? kNoStatus : reportedStatus(report);
        statusWasReported_ = reported != kNoStatus;
        if (statusWasReported_)
            status_ = reported;
    } else if (result == 0 || errno == EINTR)
        return false;
    pid_ = -1;
    return true;
}

// Starts the program as it says it is started, its output file emptied; one start of those left.
void launch(Program &program)
{
    const ProgramStart &how = program.start_;
    ProgramStart reporting = how;
    if (!how.statusReportVariable.empty())
        reporting.environment.push_back(how.statusReportVariable + "=" + program.statusReport_.path());
    // Everything the child needs is made before the fork.
    std::vector<std::string> command = how.command, environment = environmentFor(reporting);
    std::vector<char *> argv = pointersTo(command), envp = pointersTo(environment);
    const pid_t parent = getpid();
    --program.startsLeft_;
    const pid_t pid = fork();
    if (pid == 0)
        becomeProgram(how, program.output_.path(), parent, argv, envp);
    program.pid_ = pid > 0 ? pid : -1;
}

Program startProgram(const ProgramStart &how)
{
    Program program;
    if (how.command.empty())
        return program;
    if (how.captureOutput)
        program.output_ = TemporaryFile("quobix-output");
    if (!how.statusReportVariable.empty())
        program.statusReport_ = TemporaryFile("quobix-status");
    program.start_ = how;
    program.startsLeft_ = how.failedStart ? kProgramStartTries : 1;
    launch(program);
    return program;
}

Program startProgram(const std::string &path, const std::vector<std::string> &arguments,
                     const std::string &display, const std::vector<std::string> &environment)
{
    ProgramStart how;
    how.command = {path};
    how.command.insert(how.command.end(), arguments.begin(), arguments.end());
    how.display = display;
    how.environment = environment;
    return startProgram(how);
}

Program startProgramOn(const std::vector<std::string> &emulator, const std::string &path,
                       const std::vector<std::string> &arguments, const std::string &display,
                       const std::vector<std::string> &environment)
{
    if (emulator.empty())
        return startProgram(path, arguments, display, environment);
    // The settings go to the program alone: a library preloaded for it must not be loaded into
    // the emulator.
    std::vector<std::string> emulated(emulator.begin() + 1, emulator.end());
    for (const std::string &setting : environment)
        emulated.insert(emulated.end(), {"-E", setting});
    emulated.push_back(path);
    emulated.insert(emulated.end(), arguments.begin(), arguments.end());
    return startProgram(emulator.front(), emulated, display);
}

int waitForExit(Program &program, double seconds)
{
    if (!waitUntil(seconds, kPollSeconds, [&] { return program.reapIfEnded(); }))
        return kStillRunning;
    return program.status_;
}

::testing::AssertionResult endsWith(Program &program, int status, const Pace &pace, Awaited what)
{
    const int ended = waitForExit(program, pace.seconds(what));
    if (ended == status)
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    if (ended == kStillRunning)
        failure << "still running; " << pace.reached(what);
    else
        failure << "ended with status " << ended << ", not " << status;
    return failure << "; its output: " << programOutput(program);
}

bool isRunning(Program &program) { return waitForExit(program, 0.0) == kStillRunning; }

void stopProgram(Program &program, double termSeconds)
{
    if (program.pid_ <= 0)
        return;
    // A program ended here was not a failed start.
    program.startsLeft_ = 0;
    const pid_t pid = program.pid_;
    kill(pid, SIGTERM);
    if (waitForExit(program, termSeconds) != kStillRunning)
        return;
    kill(pid, SIGKILL);
    if (waitForExit(program, kKillSeconds) != kStillRunning)
        return;
    std::fprintf(stderr, "process %d did not end even after SIGKILL; left behind\n", static_cast<int>(pid));
    program.pid_ = -1;
}

std::string programOutput(const Program &program) { return readFile(program.outputPath()); }

std::string processStart(int pid)
{
    // The fields after the program's name, which may hold spaces and parentheses of its own: the
    // state first, the start time 20th.
    constexpr std::size_t kStartField = 19;
    const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t nameEnd = stat.rfind(") ");
    if (nameEnd == std::string::npos)
        return "";
    std::istringstream fields(stat.substr(nameEnd + 2));
    std::vector<std::string> field;
    for (std::string word; field.size() <= kStartField && fields >> word;)
        field.push_back(word);
    const bool ended = field.empty() || field[0] == "Z" || field[0] == "X";
    return ended || field.size() <= kStartField ? "" : field[kStartField];
}

void sleepSeconds(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }
