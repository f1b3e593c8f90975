// The long-lived xdotool: its commands through a pipe, and after each one a query whose answer in
// its output shows that every command before it was done.
#include "xdotool_feed.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "polling.h"
#include "x_windows.h"

namespace {

// How often the output is looked at for the answer, which comes within milliseconds.
constexpr double kReplyPollSeconds = 0.001;
// The query, and how its one-line answer starts ("x:12 y:34 screen:0 window:56").
constexpr char kQuery[] = "getmouselocation";
constexpr char kReplyStart[] = "x:";

XdotoolFeed *active = nullptr;

// Writes all of text to fd; false when the reader has gone. SIGPIPE, which would end the test,
// is held back for the write and taken off again.
bool writeAll(int fd, const std::string &text)
{
    sigset_t pipeSignal, before;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigprocmask(SIG_BLOCK, &pipeSignal, &before);
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = write(fd, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        written += static_cast<std::size_t>(count);
    }
    const timespec now = {0, 0};
    while (sigtimedwait(&pipeSignal, nullptr, &now) == SIGPIPE) {
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
    return written == text.size();
}

// A word that xdotool reads back as it is: a line splits at blanks, and $ starts a variable.
bool plainWord(const std::string &word)
{
    return !word.empty() && word.find_first_of(" \t\r\n$") == std::string::npos;
}

// Where the last of the lines in text, which ends with a line end, starts.
std::size_t lastLineStart(const std::string &text)
{
    const std::size_t before = text.size() < 2 ? std::string::npos : text.rfind('\n', text.size() - 2);
    return before == std::string::npos ? 0 : before + 1;
}

} // namespace

XdotoolFeed::XdotoolFeed()
{
    int pipeFds[2];
    if (xConnection() == nullptr || pipe2(pipeFds, O_CLOEXEC) != 0)
        return;
    ProgramStart how;
    how.command = {"xdotool", "/dev/fd/" + std::to_string(pipeFds[0])};
    how.display = DisplayString(xConnection());
    how.inheritedDescriptor = pipeFds[0];
    xdotool_ = startProgram(how);
    close(pipeFds[0]);
    commands_ = pipeFds[1];
    replies_ = open(xdotool_.outputPath().c_str(), O_RDONLY | O_CLOEXEC);
    active = this;
}

XdotoolFeed::~XdotoolFeed()
{
    if (active == this)
        active = nullptr;
    if (commands_ >= 0)
        close(commands_);
    // With its commands' pipe closed it ends by itself.
    waitForExit(xdotool_, kMachinePace.seconds(Awaited::End));
    stopProgram(xdotool_);
    if (replies_ >= 0)
        close(replies_);
}

bool XdotoolFeed::run(const std::vector<std::string> &arguments)
{
    if (commands_ < 0 || replies_ < 0 || !isRunning(xdotool_))
        return false;
    std::string lines;
    for (const std::string &word : arguments) {
        if (!plainWord(word))
            return false;
        lines += word + " ";
    }
    lines += std::string("\n") + kQuery + "\n";
    const bool answered =
        writeAll(commands_, lines) &&
        waitUntil(kMachinePace.seconds(Awaited::Run), kReplyPollSeconds, [&] { return replied(); });
    // Anything before the answer is xdotool's own word on the command.
    const bool alone = answered && unread_.rfind(kReplyStart, 0) == 0 && lastLineStart(unread_) == 0;
    unread_.clear();
    return alone;
}

bool XdotoolFeed::replied()
{
    char buffer[4096];
    ssize_t count;
    while ((count = read(replies_, buffer, sizeof buffer)) > 0)
        unread_.append(buffer, static_cast<std::size_t>(count));
    const bool answered = !unread_.empty() && unread_.back() == '\n' &&
                          unread_.compare(lastLineStart(unread_), std::strlen(kReplyStart), kReplyStart) == 0;
    return answered || !isRunning(xdotool_);
}

XdotoolFeed *activeXdotoolFeed() { return active; }
