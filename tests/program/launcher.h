// One build of the program as the behaviour tests that both builds share drive it. What differs
// between the builds is virtual: how the program starts, how its window takes the keyboard, how its
// pop-up menu is found and what output is its own. The rest is the same X gestures on both.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "x_session.h"

// Bounds for a busy machine, far above what the program takes.
constexpr double kEndSeconds = 20.0;   // for the program to end once told to
constexpr double kFrameSeconds = 30.0; // for a frame at a new size
constexpr double kMenuSeconds = 20.0;  // for the menu to open or close
constexpr char kTitle[] = "Quobix";
// The toolkit's window size when none is asked for.
constexpr int kDefaultWindowSize = 300;

// The buffers of the window's GL drawing surface, as the system records them: the window's GLX
// visual on X, its pixel format on Windows. Sizes are in bits.
struct SurfaceFormat {
    bool found = false; // whether it could be read at all
    bool drawsToWindow = false, usesGl = false, rgba = false, doubleBuffered = false, stereo = false;
    int layer = 0; // 0 for the main plane, above 0 for overlays, below for underlays
    int colour = 0, red = 0, green = 0, blue = 0, alpha = 0;
    int depth = 0, stencil = 0, accumRed = 0, accumGreen = 0, accumBlue = 0, accumAlpha = 0;
    int auxBuffers = 0, sampleBuffers = 0, samples = 0;
};

class Launcher {
public:
    virtual ~Launcher() = default;

    // Starts the program without arguments, once no earlier one's window is left, and waits for
    // its window; false when none came.
    virtual bool start() = 0;
    // Gives the window the keyboard as a user of this build does.
    virtual bool takeKeyboard() = 0;
    // The pop-up menu shown now, without waiting; 0 when none is.
    virtual Window shownMenu() = 0;
    // Whether output, the program's standard output and error, holds nothing of its own.
    virtual bool printsNothingOfItsOwn(const std::string &output) const = 0;
    // Starts, in place of the program, a toolkit program of ours built as this build's program
    // is (menu_reference.cpp), whose window has the program's title and whose menu has one entry
    // labelled label; waits for its window.
    virtual bool startMenuReference(const std::string &label) = 0;
    // The running program's window's drawing surface.
    virtual SurfaceFormat surfaceFormat() = 0;

    // A tap: a click of the left button at (x, y) in the window.
    bool tap(int x, int y);
    // The left button pressed at (x, y) in the window, and held.
    bool press(int x, int y);
    bool key(const std::string &name);
    // Waits for a pop-up menu; 0 when none comes.
    Window findMenu();
    // The open menu's picture once drawn(picture) holds, or the last one when the time is up.
    Image grabMenu(Window menu, const std::function<bool(const Image &)> &drawn)
    {
        return grabDrawnPopup(menu, drawn, kMenuSeconds);
    }
    // Closes the menu without choosing, with a click of another button off it, and waits until
    // it is gone.
    bool dismissMenu();
    // The window manager's close.
    void close() { sendDeleteWindow(window_); }
    Image grab() const { return grabWindow(window_); }

    // Ends the program if it still runs, and waits for its window to go: the next program's must
    // not be taken for it.
    bool stop();

    Window window() const { return window_; }
    Program &program() { return program_; }
    std::string output() const { return programOutput(program_); }

protected:
    // Waits for the program's window, which program_ opens, and notes it.
    bool waitForTheWindow(double seconds);

    Program program_;
    Window window_ = 0;
};

// Waits until no window titled kTitle is left.
bool waitForNoWindow();

// A launcher of the build under test, fresh for each test.
using LauncherFactory = std::function<std::unique_ptr<Launcher>()>;
