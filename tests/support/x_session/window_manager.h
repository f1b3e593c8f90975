// A reparenting window manager, as every desktop runs one, on the test's X server: started, ready
// once it manages the screen, and ended with its handle.
#pragma once

#include <X11/Xlib.h>

#include <string>

#include "process.h"
#include "temporary.h"

// The window managers the tests run programs under, by command: Debian's openbox and icewm, each
// of which puts every window it manages into a frame of its own.
inline constexpr const char *kWindowManagers[] = {"openbox", "icewm"};

class WindowManager {
public:
    // Starts the window manager, with a home of its own so that no user's settings change it, on
    // the display the session is connected to, and waits until it manages the screen and has
    // framed a window of the test's, mapped and gone before it returns.
    explicit WindowManager(const std::string &command);
    // Ends it; the windows it managed go back to the root.
    ~WindowManager();
    WindowManager(const WindowManager &) = delete;
    WindowManager &operator=(const WindowManager &) = delete;

    // Whether it manages the screen; why not, with its output, when it does not.
    bool ready() const { return ready_; }
    const std::string &why() const { return why_; }

private:
    ScratchFolder home_;
    Program program_;
    bool ready_ = false;
    std::string why_;
};

// Whether a window manager manages the screen now: one redirects the root's map requests to
// itself, and names on the root a window of its own that names itself in turn
// (_NET_SUPPORTING_WM_CHECK), as the Extended Window Manager Hints (EWMH) have it. A check window
// left by one that has ended no longer exists.
bool windowManagerRuns();
// Whether a window manager has the window in a frame of its own: its parent is not the root.
bool isFramed(Window window);
