// A window manager started on the test's X server and the checks that one manages it: the root's
// redirection, EWMH's supporting-WM check window and a window of ours framed.
#include "window_manager.h"

#include <X11/Xatom.h>

#include "x_session.h"

namespace {

// The window that property names on window, 0 when it names none.
Window windowProperty(Window window, const char *property)
{
    Display *display = xConnection();
    Atom type = None;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char *data = nullptr;
    Window named = 0;
    if (XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, 1, False, XA_WINDOW,
                           &type, &format, &items, &left, &data) == Success &&
        type == XA_WINDOW && format == 32 && items == 1)
        named = static_cast<Window>(*reinterpret_cast<unsigned long *>(data));
    if (data != nullptr)
        XFree(data);
    return named;
}

} // namespace

bool windowManagerRuns()
{
    Display *display = xConnection();
    if (display == nullptr)
        return false;
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, root, &attributes) ||
        (attributes.all_event_masks & SubstructureRedirectMask) == 0)
        return false;
    const char check[] = "_NET_SUPPORTING_WM_CHECK";
    const Window named = windowProperty(root, check);
    return named != 0 && windowProperty(named, check) == named;
}

bool isFramed(Window window)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    const bool queried = XQueryTree(xConnection(), window, &root, &parent, &children, &count);
    if (children != nullptr)
        XFree(children);
    return queried && parent != root;
}

WindowManager::WindowManager(const std::string &command) : home_("window-manager")
{
    if (xConnection() == nullptr) {
        why_ = "no X server for " + command;
        return;
    }
    ProgramStart how;
    how.command = {command};
    how.display = DisplayString(xConnection());
    how.environment = {"HOME=" + home_.path(), "XDG_CONFIG_HOME=" + home_.file("config"),
                       "XDG_CACHE_HOME=" + home_.file("cache"), "XDG_DATA_HOME=" + home_.file("data")};
    program_ = startProgram(how);
    // openbox names its check window before it takes map requests: a window mapped just then
    // stays unmapped. So a window of ours is mapped, again and again, until it comes framed;
    // never before the manager runs, when it would be shown without a frame.
    const Window probe =
        XCreateSimpleWindow(xConnection(), DefaultRootWindow(xConnection()), 0, 0, 1, 1, 0, 0, 0);
    bool runs = false;
    const auto endedOrFramed = [&] {
        if (!isRunning(program_))
            return true;
        runs = runs || windowManagerRuns();
        if (!runs)
            return false;
        if (isViewable(probe) && isFramed(probe))
            return true;
        XMapWindow(xConnection(), probe);
        XFlush(xConnection());
        return false;
    };
    // It reads its theme and fonts before it takes the screen.
    ready_ =
        waitUntil(kMachinePace.seconds(Awaited::Ready), kPollSeconds, endedOrFramed) && isRunning(program_);
    XDestroyWindow(xConnection(), probe);
    XSync(xConnection(), False);
    if (!ready_)
        why_ = command +
               (!isRunning(program_) ? " ended"
                : runs               ? " framed no window in time"
                                     : " took no charge of the screen in time") +
               (isRunning(program_) ? "; " + kMachinePace.reached(Awaited::Ready) : "") +
               "; output: " + programOutput(program_);
}

WindowManager::~WindowManager() { stopProgram(program_); }
