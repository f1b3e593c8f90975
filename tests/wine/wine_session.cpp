// Joining the Wine session that wine.setup made: its display and Wine's settings, read from the
// files the session script wrote.
#include "wine_session.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "status_report.h"
#include "x_session.h"
#include "wine_paths.h"

namespace {

std::string display;

class WineSession : public ::testing::Environment {
public:
    void SetUp() override
    {
        std::ifstream in(std::string(kWineState) + "/display");
        std::getline(in, display);
        // A fatal failure here would only skip every case: end the test program instead.
        if (display.empty() || !connectToDisplay(display.c_str())) {
            std::fprintf(stderr, "no Wine session to connect to: did wine.setup run?\n");
            std::exit(1);
        }
        std::ifstream settings(std::string(kWineState) + "/environment");
        for (std::string setting; std::getline(settings, setting);) {
            const std::size_t equals = setting.find('=');
            if (equals != std::string::npos)
                setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
        }
    }
};

const ::testing::Environment *const wineSession = ::testing::AddGlobalTestEnvironment(new WineSession);

// What the Wine server wrote after desktop_user.exe said it was on the desktop: the server is
// started by that program's Wine, the session's first client, and writes to its log.
std::string serverMessages()
{
    const std::string log = readFile(std::string(kWineState) + "/desktop-user.log");
    const std::size_t ready = log.find("ready");
    if (ready == std::string::npos)
        return log;
    const std::size_t lineEnd = log.find('\n', ready);
    return lineEnd == std::string::npos ? "" : log.substr(lineEnd + 1);
}

// The processes that the session's programs need all along, each recorded by wine_session.sh as
// "PID START".
struct Keeper {
    const char *file;
    const char *name;
};
constexpr Keeper kKeepers[] = {
    {"xvfb.pid", "its X server"},
    {"wineserver.pid", "its Wine server"},
    {"desktop-user.pid", "desktop_user.exe"},
};

} // namespace

std::vector<std::string> endedKeepers(const std::string &state)
{
    std::vector<std::string> ended;
    for (const Keeper &keeper : kKeepers) {
        std::istringstream record(readFile(state + "/" + keeper.file));
        int pid = 0;
        std::string start;
        if (!(record >> pid >> start) || processStart(pid) != start)
            ended.push_back(keeper.name);
    }
    return ended;
}

bool wineFailedTheStart(int status, const std::string &report) { return status != 0 && report.empty(); }

Program startWindows(const std::string &exe, const std::vector<std::string> &arguments,
                     const std::string &folder, const std::vector<std::string> &environment)
{
    ProgramStart how;
    how.command = {kWineProgram, kExitReporterExe, windowsPath(exe)};
    how.command.insert(how.command.end(), arguments.begin(), arguments.end());
    how.display = display;
    how.environment = environment;
    how.folder = folder;
    how.statusReportVariable = STATUS_REPORT_VARIABLE;
    how.failedStart = wineFailedTheStart;
    return startProgram(how);
}

std::string howItStands(Program &program)
{
    std::string stands = "it runs";
    if (!isRunning(program)) {
        // Without a report the status is Wine's own for exit_reporter.exe, which never saw the
        // program end.
        stands = "it ended with status " + std::to_string(waitForExit(program, 0.0)) +
                 (program.statusWasReported() ? ", as exit_reporter.exe reported it"
                                              : ", Wine's own: exit_reporter.exe reported none");
    }
    if (const std::string server = serverMessages(); !server.empty())
        stands += "; the Wine server said: " + server;
    for (const std::string &keeper : endedKeepers(kWineState))
        stands += "; the session's " + keeper + " has ended";
    return stands;
}

std::vector<std::string> reportedForegrounds(const ScratchFolder &folder)
{
    std::vector<std::string> titles;
    std::istringstream lines(readFile(folder.file("foregrounds.txt")));
    for (std::string title; std::getline(lines, title);)
        titles.push_back(title);
    return titles;
}

std::string reportedForeground(const ScratchFolder &folder)
{
    const std::vector<std::string> titles = reportedForegrounds(folder);
    return titles.empty() ? "" : titles.back();
}

std::string quotedTitles(const std::vector<std::string> &titles)
{
    std::string quoted;
    for (const std::string &title : titles)
        quoted += (quoted.empty() ? "'" : " '") + title + "'";
    return quoted;
}

::testing::AssertionResult foregroundBecomes(const ScratchFolder &folder, const std::string &title,
                                             Awaited what)
{
    if (waitUntil(kWindowsPace.seconds(what), kPollSeconds,
                  [&] { return reportedForeground(folder) == title; }))
        return ::testing::AssertionSuccess();
    // Read once: the last title and those before it from the same report.
    const std::vector<std::string> seen = reportedForegrounds(folder);
    return ::testing::AssertionFailure()
           << "the foreground is '" << (seen.empty() ? "" : seen.back()) << "', not '" << title
           << "' (in turn: " << quotedTitles(seen) << "); " << kWindowsPace.reached(what);
}

::testing::AssertionResult openTestWindow(Program &window, const ScratchFolder &folder,
                                          const std::vector<std::string> &arguments,
                                          const std::string &foreground)
{
    // What an earlier window reported is not this one's.
    std::remove(folder.file("foregrounds.txt").c_str());
    window = startWindows(kTestWindowExe, arguments, folder.path());
    ::testing::AssertionResult shown = foregroundBecomes(folder, foreground, Awaited::Window);
    if (!shown) {
        shown << "; the window program's handle file holds '" << readFile(folder.file("window.txt"))
              << "', its output: '" << programOutput(window) << "'; " << howItStands(window);
    }
    return shown;
}

::testing::AssertionResult startOtherWindow(Program &window, const ScratchFolder &folder,
                                            const std::string &className, const std::string &title)
{
    return openTestWindow(window, folder, {className, title}, title);
}

std::string windowsPath(const std::string &path)
{
    std::string windows = "Z:" + path;
    std::replace(windows.begin(), windows.end(), '/', '\\');
    return windows;
}
