// Xvfb, process control and Xlib helpers for tests that run the real program.
#include "x_session.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// How long a pop-up menu may take to open or close.
constexpr double kMenuSeconds = 5.0;

// Above 0 only while a server forked by startXvfb is to be stopped. connectToDisplay leaves it
// alone, so after that stopXvfb merely closes the connection.
pid_t xvfbPid = -1;
std::string displayName;
// Shared by every window helper below, which use it unchecked: startXvfb or connectToDisplay must
// have succeeded first.
Display *connection = nullptr;

// In a child: a test that dies, of an X error say, takes its server and programs with it.
void endWithParent() { prctl(PR_SET_PDEATHSIG, SIGTERM); }

// The pointers lead into the strings themselves, so the caller must keep those alive and unchanged
// while argv is used. The null at the end is what execvp stops at.
std::vector<char *> argvOf(std::vector<std::string> &strings)
{
    std::vector<char *> argv;
    for (std::string &s : strings)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    return argv;
}

// Forks and execs; in the child, DISPLAY is set (or unset) and output goes to outputPath.
pid_t spawn(std::vector<std::string> command, const std::string &display, const std::string &outputPath)
{
    std::vector<char *> argv = argvOf(command);
    const pid_t pid = fork();
    // The parent leaves here, and so does a failed fork, with -1.
    if (pid != 0)
        return pid;
    endWithParent();
    if (display.empty())
        unsetenv("DISPLAY");
    else
        setenv("DISPLAY", display.c_str(), 1);
    // Standard output and error become copies of this one descriptor and share its file offset, so
    // neither overwrites what the other wrote.
    const int out = open(outputPath.empty() ? "/dev/null" : outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int in = open("/dev/null", O_RDONLY);
    dup2(in, 0);
    dup2(out, 1);
    dup2(out, 2);
    execvp(argv[0], argv.data());
    // Reached only when execvp failed. _exit skips the exit handlers and stdio buffers copied from
    // the parent; 127 is also the shell's status for a command not found.
    _exit(127);
}

// Checks done() every interval until it holds or the time is up; whether it held. It is checked
// at least once, however short the time.
template <typename Predicate>
bool waitUntil(double seconds, double interval, Predicate done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The check comes before the look at the clock, so 0 seconds means exactly one check without a
    // sleep. A wait can outlast its time by about an interval and one check.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::duration<double>(interval));
    }
    return true;
}

// Folds a waitpid status into one number as shells do: the exit code itself, or 128 plus the
// signal, so a program ended by SIGKILL (9) gives 137. The result is never negative, which leaves
// -1 free to mean "no status" in waitForExit.
int statusOf(int raw)
{
    if (WIFEXITED(raw))
        return WEXITSTATUS(raw);
    return 128 + WTERMSIG(raw);
}

} // namespace

void sleepSeconds(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Starts a server that picks a free display number itself and reports it through a pipe, then
// connects to it. Returns the display's name, such as ":99", or an empty string on failure;
// stopXvfb cleans up in both cases.
std::string startXvfb(int screenWidth, int screenHeight)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return "";
    const std::string screen = std::to_string(screenWidth) + "x" + std::to_string(screenHeight) + "x24";
    xvfbPid = fork();
    if (xvfbPid == 0) {
        endWithParent();
        close(pipeFds[0]);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        // The write end stays open across the exec, so Xvfb can be told its number as text.
        const std::string fd = std::to_string(pipeFds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               "-noreset", static_cast<char *>(nullptr));
        _exit(127);
    }
    // With the parent's copy still open, the read below would never see the end of the pipe if
    // Xvfb died without writing, and would block for good.
    close(pipeFds[1]);
    // Xvfb writes the display number it chose once it accepts connections.
    std::string number;
    char c;
    while (read(pipeFds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(pipeFds[0]);
    if (number.empty())
        return "";
    displayName = ":" + number;
    connection = XOpenDisplay(displayName.c_str());
    return connection != nullptr ? displayName : "";
}

// The connection is closed while the server still runs, since Xlib by default ends the whole
// process when it finds its server gone. Resetting both variables makes a second call do nothing.
void stopXvfb()
{
    if (connection != nullptr)
        XCloseDisplay(connection);
    connection = nullptr;
    if (xvfbPid > 0) {
        kill(xvfbPid, SIGTERM);
        waitpid(xvfbPid, nullptr, 0);
    }
    xvfbPid = -1;
}

bool connectToDisplay(const char *name)
{
    connection = XOpenDisplay(name);
    // DisplayString gives the name actually opened, also when name is null and Xlib took it from
    // DISPLAY. xdotool needs it for its child's environment.
    if (connection != nullptr)
        displayName = DisplayString(connection);
    return connection != nullptr;
}

Program startProgram(const std::string &path, const std::vector<std::string> &arguments, const std::string &display)
{
    Program program;
    char pattern[] = "/tmp/quobix-output-XXXXXX";
    // mkstemp replaces the X's in pattern with a unique ending and creates the file. Only the name
    // is needed, as the child opens it again; killProgram removes it.
    const int fd = mkstemp(pattern);
    if (fd >= 0)
        close(fd);
    program.outputPath = pattern;
    std::vector<std::string> command = {path};
    command.insert(command.end(), arguments.begin(), arguments.end());
    program.pid = spawn(command, display, program.outputPath);
    return program;
}

// Returns the status from statusOf, or -1 when the program is still running at the end of the
// time, never started, or was already waited for. A status can be collected once only.
int waitForExit(Program &program, double seconds)
{
    if (program.pid <= 0)
        return -1;
    int status = -1;
    waitUntil(seconds, 0.01, [&] {
        int raw = 0;
        if (waitpid(program.pid, &raw, WNOHANG) != program.pid)
            return false;
        // The system may give a collected pid to another process, so it is forgotten at once and
        // killProgram cannot signal a stranger.
        program.pid = -1;
        status = statusOf(raw);
        return true;
    });
    return status;
}

// A single check without waiting. If the program has ended, this collects its status, and a later
// waitForExit returns -1.
bool isRunning(Program &program) { return program.pid > 0 && waitForExit(program, 0.0) == -1; }

// Also needed after a normal exit, to remove the output file, so programOutput must be called
// before it. SIGKILL cannot be caught or ignored, which lets the wait go without a time limit.
void killProgram(Program &program)
{
    if (program.pid > 0) {
        kill(program.pid, SIGKILL);
        waitpid(program.pid, nullptr, 0);
    }
    program.pid = -1;
    if (!program.outputPath.empty())
        std::remove(program.outputPath.c_str());
}

// Can be called while the program runs and then gives what it has written so far; a file that
// cannot be opened gives an empty string.
std::string programOutput(const Program &program)
{
    std::ifstream in(program.outputPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {

// The root's children: without a window manager, every top-level window.
std::vector<Window> topLevelWindows()
{
    std::vector<Window> windows;
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    XSync(connection, False);
    if (XQueryTree(connection, DefaultRootWindow(connection), &root, &parent, &children, &count))
        windows.assign(children, children + count);
    if (children != nullptr)
        XFree(children);
    return windows;
}

bool isViewable(Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(connection, window, &attributes) && attributes.map_state == IsViewable;
}

} // namespace

// The title must match exactly, and windows not yet mapped are included, which is why
// waitForWindow also asks isViewable.
std::vector<Window> windowsTitled(const std::string &title)
{
    std::vector<Window> found;
    for (Window window : topLevelWindows()) {
        char *name = nullptr;
        if (XFetchName(connection, window, &name) && name != nullptr) {
            if (title == name)
                found.push_back(window);
            XFree(name);
        }
    }
    return found;
}

// Returns 0, which is no valid window, when the time runs out.
Window waitForWindow(const std::string &title, double seconds)
{
    Window found = 0;
    waitUntil(seconds, 0.02, [&] {
        for (Window window : windowsTitled(title))
            if (isViewable(window)) {
                found = window;
                return true;
            }
        return false;
    });
    return found;
}

// Menus set override_redirect to keep window managers away from them; that flag tells them apart
// from the program's ordinary windows.
std::vector<Window> mappedPopups()
{
    std::vector<Window> found;
    for (Window window : topLevelWindows()) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(connection, window, &attributes) && attributes.override_redirect &&
            attributes.map_state == IsViewable)
            found.push_back(window);
    }
    return found;
}

Geometry windowGeometry(Window window)
{
    Geometry geometry;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(connection, window, &attributes))
        return geometry;
    Window child;
    // The position in the attributes is relative to the parent window, so the window's own origin
    // is translated to root coordinates instead.
    XTranslateCoordinates(connection, window, DefaultRootWindow(connection), 0, 0, &geometry.x, &geometry.y, &child);
    geometry.width = attributes.width;
    geometry.height = attributes.height;
    return geometry;
}

Image grabWindow(Window window)
{
    // The toolkit's default position puts the window a pixel past the screen's corner, and X
    // cannot read a window that is not wholly on screen: read what the screen shows of it, and
    // leave the part off screen black.
    Image image;
    const Geometry g = windowGeometry(window);
    if (g.width <= 0 || g.height <= 0)
        return image;
    image.width = g.width;
    image.height = g.height;
    image.pixels.assign(static_cast<std::size_t>(g.width) * g.height, kBlack);
    const int screenWidth = DisplayWidth(connection, DefaultScreen(connection));
    const int screenHeight = DisplayHeight(connection, DefaultScreen(connection));
    const int left = std::max(g.x, 0), top = std::max(g.y, 0);
    // The overlap of window and screen in root coordinates: a 300 x 300 window at (-1, -1) gives
    // left and top 0, right and bottom 299.
    const int right = std::min(g.x + g.width, screenWidth), bottom = std::min(g.y + g.height, screenHeight);
    if (right <= left || bottom <= top)
        return image;
    // Read from the root, so anything that covers the window is in the picture too.
    XImage *grabbed = XGetImage(connection, DefaultRootWindow(connection), left, top, right - left, bottom - top,
                                AllPlanes, ZPixmap);
    if (grabbed == nullptr)
        return image;
    const bool packed = grabbed->bits_per_pixel == 32 && grabbed->byte_order == LSBFirst;
    for (int row = 0; row < bottom - top; ++row)
        for (int column = 0; column < right - left; ++column) {
            const unsigned long pixel =
                packed ? *reinterpret_cast<const std::uint32_t *>(grabbed->data + row * grabbed->bytes_per_line + 4 * column)
                       : XGetPixel(grabbed, column, row);
            // Back to window coordinates, with y counted from the bottom as in the GL pictures.
            // For the window at (-1, -1), the first pixel read goes to x = 1, y = 298; column 0
            // and the top row, 299, stay black.
            const int x = left - g.x + column, y = g.height - 1 - (top - g.y + row);
            // The shifts expect red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7:
            // 0x123456 becomes 0x12, 0x34, 0x56.
            image.pixels[static_cast<std::size_t>(y) * g.width + x] = {
                static_cast<std::uint8_t>((pixel & grabbed->red_mask) >> 16),
                static_cast<std::uint8_t>((pixel & grabbed->green_mask) >> 8),
                static_cast<std::uint8_t>(pixel & grabbed->blue_mask)};
        }
    XDestroyImage(grabbed);
    return image;
}

// Waits for the command to finish, so its input is sent before the caller's next step. A missing
// xdotool ends with 127 and so gives false.
bool xdotool(const std::vector<std::string> &arguments)
{
    std::vector<std::string> command = {"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const pid_t pid = spawn(command, displayName, "");
    int raw = 0;
    waitpid(pid, &raw, 0);
    return statusOf(raw) == 0;
}

void sendDeleteWindow(Window window)
{
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(connection, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(connection, window, False, NoEventMask, &event);
    // Without the flush the event could stay in Xlib's own buffer and not reach the server.
    XFlush(connection);
}

bool movePointerInto(Window window, int x, int y)
{
    const Geometry g = windowGeometry(window);
    return xdotool({"mousemove", std::to_string(g.x + x), std::to_string(g.y + y)});
}

// True as soon as one later grab differs from the first, so seconds is only the longest wait; a
// still window uses all of it.
bool keepsChanging(Window window, double seconds)
{
    const Image before = grabWindow(window);
    sleepSeconds(0.05);
    return waitUntil(seconds, 0.05, [&] { return grabWindow(window).pixels != before.pixels; });
}

// Leaves button 1 held down, even when no menu appears and 0 is returned; releaseAwayFromMenu lets
// it go.
Window pressForMenu(Window window, int x, int y)
{
    if (!movePointerInto(window, x, y) || !xdotool({"mousedown", "1"}))
        return 0;
    Window popup = 0;
    waitUntil(kMenuSeconds, 0.02, [&] {
        const std::vector<Window> popups = mappedPopups();
        popup = popups.empty() ? 0 : popups.front();
        return popup != 0;
    });
    return popup;
}

bool moveOntoMenuEntry(Window popup)
{
    const Geometry menu = windowGeometry(popup);
    // Moves in four steps from the corner to the middle, as 4/8 is half: a menu 80 wide at x = 100
    // gets 110, 120, 130, 140. The pauses let the program see each motion.
    for (int step = 1; step <= 4; ++step) {
        if (!xdotool({"mousemove", std::to_string(menu.x + menu.width * step / 8),
                      std::to_string(menu.y + menu.height * step / 8)}))
            return false;
        sleepSeconds(0.05);
    }
    return true;
}

bool releaseAwayFromMenu(Window window)
{
    // The menu opens at the press, so the window's top left corner is off it; the release stays
    // in the window, where the toolkit sees the next click.
    return movePointerInto(window, 3, 3) && xdotool({"mouseup", "1"});
}

// Clicks button 3 wherever the pointer is, and holds only if every pop-up is then gone within
// kMenuSeconds.
bool dismissMenus() { return xdotool({"click", "3"}) && waitForNoPopup(); }

bool waitForNoPopup()
{
    return waitUntil(kMenuSeconds, 0.02, [] { return mappedPopups().empty(); });
}
