// Windows on an X display, found by title, and their pixels: what quobix-grab needs, and what the
// test harness builds on. One connection per process.
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

#include "picture.h"
#include "polling.h"

// Connects to an X server (nullptr: the one DISPLAY names); false when it cannot.
bool connectToDisplay(const char *name);
void disconnectFromDisplay();
// The connection, nullptr before connectToDisplay.
Display *xConnection();

// The root's children: without a window manager, every top-level window.
std::vector<Window> topLevelWindows();
// The top-level windows whose title is title, also those that a window manager has framed.
std::vector<Window> windowsTitled(const std::string &title);
// Whether the window is mapped and all its ancestors are: shown, if nothing covers it.
bool isViewable(Window window);
// Waits for a mapped window titled title; 0 when none appears in time.
Window waitForWindow(const std::string &title, double seconds);

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};
Geometry windowGeometry(Window window); // position relative to the root

// The window's pixels as the screen shows them, bottom row first like GL's.
RgbPicture grabWindow(Window window);
