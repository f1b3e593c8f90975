// One build of the program as the tests of its behaviour drive it. What differs between the builds
// is virtual: how the program starts, how its window takes the keyboard, how its menu is
// found, what output is its own and how its drawing surface is read. The rest is the same X
// gestures on every build.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pace.h"
#include "surface_format.h"
#include "x_session.h"

constexpr char kTitle[] = "Quobix";
// The toolkit's window size when none is asked for.
constexpr int kDefaultWindowSize = 300;

class ProgramDriver {
public:
    explicit ProgramDriver(const Pace &pace) : pace(pace) {}
    virtual ~ProgramDriver() = default;

    // Starts the program, or executable in its place, with the arguments, once no earlier one's
    // window is left, and waits for its window; false when none came.
    virtual bool start(const std::vector<std::string> &arguments = {},
                       const std::string &executable = "") = 0;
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
    // The running program's window's drawing surface, and which kind of record of it that is.
    virtual SurfaceFormat surfaceFormat() = 0;
    virtual SurfaceKind surfaceKind() const = 0;

    // A tap: a click of the left button at (x, y) in the window.
    bool tap(int x, int y);
    // The left button pressed at (x, y) in the window, and held.
    bool press(int x, int y);
    bool key(const std::string &name);
    // Waits for a pop-up menu; 0 when none comes.
    Window findMenu();
    // The open menu's picture once drawn(picture) holds, or the last one when the time is up.
    RgbPicture grabMenu(Window menu, const std::function<bool(const RgbPicture &)> &drawn)
    {
        return grabDrawnMenu(menu, drawn, seconds(Awaited::Menu));
    }
    // Closes the menu without choosing, with a click of another button off it, and waits until
    // it is gone.
    bool dismissMenu();
    // The window manager's close.
    void close() { sendDeleteWindow(window_); }
    RgbPicture grab() const { return grabWindow(window_); }

    // Ends the program if it still runs, and waits for its window to go: the next program's must
    // not be taken for it.
    bool stop();

    Window window() const { return window_; }
    Program &program() { return program_; }
    std::string output() const { return programOutput(program_); }

    // How long each wait on the program may take, and what a failure then says.
    double seconds(Awaited what) const { return pace.seconds(what); }
    std::string reached(Awaited what) const { return pace.reached(what); }

    // The build's, or slower: a program run under a tool takes longer.
    Pace pace;

protected:
    // Waits for the program's window, which program_ opens, and notes it.
    bool waitForTheWindow();

    Program program_;
    Window window_ = 0;
};

// Waits until no window titled kTitle is left, as long as a program of the pace takes to end.
bool waitForNoWindow(const Pace &pace);

// A build of the program, as the tests name it, with a fresh driver of it for each test.
struct BuildUnderTest {
    std::string name;
    std::function<std::unique_ptr<ProgramDriver>()> makeDriver;
};
