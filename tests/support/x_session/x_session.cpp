// Xvfb, xdotool and the gestures tests make on the real program's window.
#include "x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "xdotool_feed.h"

namespace {

// Between asking the toolkit to draw a menu again and looking at it.
constexpr double kRedrawSeconds = 0.1;
// Between the steps of a hand's move onto a menu entry.
constexpr double kHandStepSeconds = 0.05;

// The one server this code runs at a time; an empty Program stands here after stopXvfb.
Program xvfb;

// The way out of startXvfb on an error: it takes down whatever was already started and gives the
// empty string that means failure. why may be null.
std::string failed(std::string *why, const std::string &reason)
{
    if (why != nullptr)
        *why = reason;
    stopXvfb();
    return "";
}

// Reads what the server writes to its -displayfd: the display's number and a newline. False when
// the pipe closed first (the server ended) or the time ran out.
bool readDisplayNumber(int fd, std::string *number)
{
    bool complete = false, closed = false;
    waitUntil(kMachinePace.seconds(Awaited::Ready), kPollSeconds, [&] {
        pollfd ready = {fd, POLLIN, 0};
        // One byte at a time, and only when poll reports something, so that read never blocks past
        // the wait's time limit. A closed pipe also wakes poll; read then gives 0.
        while (!complete && !closed && poll(&ready, 1, 0) > 0) {
            char c;
            const ssize_t count = read(fd, &c, 1);
            if (count < 0 && errno == EINTR)
                continue;
            closed = count <= 0;
            complete = count == 1 && c == '\n';
            if (count == 1 && !complete)
                *number += c;
        }
        return complete || closed;
    });
    // A newline with no digits before it does not count as a display number.
    return complete && !number->empty();
}

} // namespace

std::string startXvfb(int screenWidth, int screenHeight, std::string *why, int depth)
{
    stopXvfb();
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return failed(why, std::string("no pipe for Xvfb: ") + std::strerror(errno));
    ProgramStart how;
    // With -displayfd the server picks a free display number itself and writes it to the pipe;
    // -noreset keeps it from resetting when its last client disconnects.
    how.command = {"Xvfb",
                   "-displayfd",
                   std::to_string(pipeFds[1]),
                   "-screen",
                   "0",
                   std::to_string(screenWidth) + "x" + std::to_string(screenHeight) + "x" +
                       std::to_string(depth),
                   "-nolisten",
                   "tcp",
                   "-noreset"};
    how.inheritedDescriptor = pipeFds[1];
    xvfb = startProgram(how);
    // Our copy of the write end must go before the read: while it is open, a server that ended
    // early would cause no end of file, and readDisplayNumber would wait out its whole time.
    close(pipeFds[1]);
    std::string number;
    const bool started = xvfb.pid() > 0, reported = started && readDisplayNumber(pipeFds[0], &number);
    close(pipeFds[0]);
    if (!started)
        return failed(why, "could not fork for Xvfb");
    if (!reported) {
        // A server that closed the pipe may still be ending, so it gets a second before its status
        // decides which reason is given.
        const int status = waitForExit(xvfb, 1.0);
        const std::string output = programOutput(xvfb);
        return failed(why, status == kStillRunning
                               ? "Xvfb reported no display; " + kMachinePace.reached(Awaited::Ready)
                               : "Xvfb ended with status " + std::to_string(status) + ": " + output);
    }
    const std::string display = ":" + number;
    if (!connectToDisplay(display.c_str()))
        return failed(why, "cannot connect to Xvfb on " + display);
    return display;
}

void stopXvfb()
{
    // Disconnects while the server still answers, since Xlib by default ends the process when it
    // loses its connection.
    disconnectFromDisplay();
    stopProgram(xvfb);
    xvfb = Program();
}

bool xdotool(const std::vector<std::string> &arguments)
{
    if (xConnection() == nullptr)
        return false;
    // An active feed runs the command instead of a new xdotool process.
    if (XdotoolFeed *feed = activeXdotoolFeed())
        return feed->run(arguments);
    ProgramStart how;
    how.command = {"xdotool"};
    how.command.insert(how.command.end(), arguments.begin(), arguments.end());
    how.display = DisplayString(xConnection());
    how.captureOutput = false;
    Program run = startProgram(how);
    // It ends as soon as the server has its request.
    return run.pid() > 0 && waitForExit(run, kMachinePace.seconds(Awaited::Run)) == 0;
}

bool movePointerInto(Window window, int x, int y)
{
    const Geometry g = windowGeometry(window);
    return xdotool({"mousemove", std::to_string(g.x + x), std::to_string(g.y + y)});
}

// Each change has its own secondsEach and is measured against the picture of the change before.
// The result falls below count when the time runs out or stopped() holds with the picture
// unchanged.
int waitForPictureChanges(Window window, int count, double secondsEach, const std::function<bool()> &stopped)
{
    RgbPicture last = grabWindow(window);
    int changes = 0;
    while (changes < count) {
        bool changed = false;
        waitUntil(secondsEach, kPollSeconds, [&] {
            RgbPicture now = grabWindow(window);
            changed = now.pixels != last.pixels;
            if (changed)
                last = std::move(now);
            return changed || stopped();
        });
        if (!changed)
            break;
        ++changes;
    }
    return changes;
}

std::vector<Window> mappedMenus()
{
    std::vector<Window> found;
    for (Window window : windowsTitled(kMenuTitle)) {
        XWindowAttributes attributes;
        // Override-redirect windows bypass the window manager, as menus do; an ordinary window of
        // the same title is left out.
        if (isViewable(window) && XGetWindowAttributes(xConnection(), window, &attributes) &&
            attributes.override_redirect)
            found.push_back(window);
    }
    return found;
}

// When the time runs out this returns the last grab, drawn or not, so the caller has to check the
// picture itself.
RgbPicture grabDrawnMenu(Window menu, const std::function<bool(const RgbPicture &)> &drawn, double seconds)
{
    RgbPicture picture;
    waitUntil(seconds, kRedrawSeconds, [&] {
        picture = grabWindow(menu);
        if (drawn(picture))
            return true;
        // Zero width and height clear the whole window, and True makes the server send Expose
        // events, on which the toolkit draws again.
        XClearArea(xConnection(), menu, 0, 0, 0, 0, True);
        XFlush(xConnection());
        return false;
    });
    return picture;
}

bool moveOntoMenuEntry(Window menu, int entry, int entries)
{
    // Entries count from 0. In a menu 60 high, entry 1 of 3 gives middle = 60 * 3 = 180, and the
    // last step lands at 180 * 4 / 24 = 30, half way down and half way across.
    const Geometry geometry = windowGeometry(menu);
    // The entry's middle, times 2 * entries, reached in four steps from the menu's corner.
    const int middle = geometry.height * (2 * entry + 1);
    for (int step = 1; step <= 4; ++step) {
        if (!xdotool({"mousemove", std::to_string(geometry.x + geometry.width * step / 8),
                      std::to_string(geometry.y + middle * step / (8 * entries))}))
            return false;
        sleepSeconds(kHandStepSeconds);
    }
    return true;
}

bool releaseAwayFromMenu(Window window)
{
    // The menu opens at the press, so the window's top left corner is off it; the release stays
    // in the window, where the toolkit sees the next click.
    return movePointerInto(window, kOffMenu, kOffMenu) && xdotool({"mouseup", "1"});
}

void sendDeleteWindow(Window window)
{
    Display *connection = xConnection();
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(connection, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server sends the event to the client that created the window,
    // so no window manager is needed to pass it on.
    XSendEvent(connection, window, False, NoEventMask, &event);
    XFlush(connection);
}
