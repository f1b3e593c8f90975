// A private X server (Xvfb) for tests, the program started on it, and what tests need to see and
// drive it: windows by title, pixels, xdotool input and the window manager's close message.
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

#include "image.h"

// Starts Xvfb on a free display and connects to it; returns the display name, such as ":3".
std::string startXvfb(int screenWidth, int screenHeight);
void stopXvfb();
// Connects to an X server that is already running (nullptr: the one DISPLAY names).
bool connectToDisplay(const char *name);

struct Program {
    int pid = -1;
    std::string outputPath; // stdout and stderr together
};

// Starts path with argv and the given DISPLAY (unset when empty), output captured to a file.
Program startProgram(const std::string &path, const std::vector<std::string> &arguments,
                     const std::string &display);

// Waits up to seconds for the program to end; its exit status, -1 for still running, or
// 128 + the signal that ended it.
int waitForExit(Program &program, double seconds);
bool isRunning(Program &program);
void killProgram(Program &program);
std::string programOutput(const Program &program);

// The top-level windows whose title is title.
std::vector<Window> windowsTitled(const std::string &title);
// Waits for a mapped window titled title; 0 when none appears in time.
Window waitForWindow(const std::string &title, double seconds);
// Mapped override-redirect top-level windows: pop-up menus.
std::vector<Window> mappedPopups();

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};
Geometry windowGeometry(Window window); // position relative to the root

// The window's pixels, bottom row first like GL's.
Image grabWindow(Window window);

// Runs xdotool with the arguments on the session's display; true when it succeeded.
bool xdotool(const std::vector<std::string> &arguments);
// Moves the pointer to (x, y) in the window's coordinates.
bool movePointerInto(Window window, int x, int y);

// True when the window's picture changes within the given time: it is still being drawn.
bool keepsChanging(Window window, double seconds = 3.0);

// Presses the left button at (x, y) in the window, 10 or more from its top left corner, and waits
// for a pop-up menu; 0 when none comes.
Window pressForMenu(Window window, int x, int y);
// Moves the pointer onto the middle of a one-entry pop-up in small steps, as a hand does: the
// toolkit picks the entry under the pointer from the motion it sees.
bool moveOntoMenuEntry(Window popup);
// Drags the pointer, button held, off a pop-up that pressForMenu opened, to the window's top left
// corner, and releases it there: nothing is chosen.
bool releaseAwayFromMenu(Window window);
// Closes pop-up menus as the toolkit does, with a click of another button, and waits until none
// is shown; false when one still is.
bool dismissMenus();
// Waits for every pop-up menu to close; false when one is still shown.
bool waitForNoPopup();

// Sends WM_PROTOCOLS / WM_DELETE_WINDOW, as a window manager's close button does.
void sendDeleteWindow(Window window);

void sleepSeconds(double seconds);
