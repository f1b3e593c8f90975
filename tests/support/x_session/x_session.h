// A private X server (Xvfb) for tests, and what a test does on it as a user would: xdotool input,
// the pop-up menu's gestures and the window manager's close message. With it come the window
// lookup and grabbing of x_windows.h and the processes of process.h.
#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <string>
#include <vector>

#include "process.h"
#include "x_windows.h"

// Starts Xvfb on a free display, with a screen of the size and depth given, and connects to it (in
// place of any it started before): the display's name, such as ":3", or empty when it did not
// start, with the reason in *why.
std::string startXvfb(int screenWidth, int screenHeight, std::string *why = nullptr, int depth = 24);
// Disconnects from the server and ends it, bounded.
void stopXvfb();

// Runs xdotool with the arguments on the server; true when it ended with status 0 in time. While
// an XdotoolFeed lives, its xdotool does them (xdotool_feed.h).
bool xdotool(const std::vector<std::string> &arguments);
// A spot in a window that no pop-up menu covers: the toolkit opens one at the gesture that opens
// it, and the tests make that 10 or more from the window's top left corner.
constexpr int kOffMenu = 3;

// Moves the pointer to (x, y) in the window's coordinates.
bool movePointerInto(Window window, int x, int y);

// Waits until the window's picture has changed count times, each change within secondsEach, or
// stopped() holds: how many changes came. Each change is a new frame at least.
int waitForPictureChanges(
    Window window, int count, double secondsEach,
    const std::function<bool()> &stopped = [] { return false; });

// The title the toolkit gives its pop-up menus' windows.
constexpr char kMenuTitle[] = "freeglut menu";
// The toolkit's mapped pop-up menus: override-redirect top-level windows of its title, which tells
// them from a window manager's own.
std::vector<Window> mappedMenus();
// Grabs an open menu once drawn(picture) holds, asking the toolkit to draw it again until then;
// the last grab when the time is up. With Mesa's software GLX the toolkit's first drawing of a
// menu after resizing it is lost (its context was bound to it at the old size) and the menu
// shows black; an Expose has it drawn again, at its size.
RgbPicture grabDrawnMenu(Window menu, const std::function<bool(const RgbPicture &)> &drawn, double seconds);
// Moves the pointer onto the middle of entry (from 0, at the top) of a menu of entries entries of
// one height, in small steps, as a hand does: the toolkit picks the entry under the pointer from
// the motion it sees.
bool moveOntoMenuEntry(Window menu, int entry = 0, int entries = 1);
// Drags the pointer, button held, off a menu opened by a press at 10 or more from the window's
// top left corner, to kOffMenu, and releases it there: nothing is chosen.
bool releaseAwayFromMenu(Window window);
// Sends WM_PROTOCOLS / WM_DELETE_WINDOW, as a window manager's close button does.
void sendDeleteWindow(Window window);
