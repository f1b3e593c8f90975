// The gestures every build shares: on each, the program's window is an X window on the test's
// display, driven with xdotool.
#include "launcher.h"

bool Launcher::tap(int x, int y) { return movePointerInto(window_, x, y) && xdotool({"click", "1"}); }

bool Launcher::press(int x, int y) { return movePointerInto(window_, x, y) && xdotool({"mousedown", "1"}); }

bool Launcher::key(const std::string &name) { return xdotool({"key", name}); }

Window Launcher::findMenu()
{
    Window menu = 0;
    waitUntil(kMenuSeconds, kPollSeconds, [&] { return (menu = shownMenu()) != 0; });
    return menu;
}

bool Launcher::dismissMenu()
{
    return movePointerInto(window_, kOffMenu, kOffMenu) && xdotool({"click", "3"}) &&
           waitUntil(kMenuSeconds, kPollSeconds, [&] { return shownMenu() == 0; });
}

bool Launcher::stop()
{
    stopProgram(program_);
    window_ = 0;
    return waitForNoWindow();
}

bool Launcher::waitForTheWindow()
{
    window_ = waitForWindow(kTitle, startSeconds);
    return window_ != 0;
}

bool waitForNoWindow()
{
    return waitUntil(kEndSeconds, kPollSeconds, [] { return windowsTitled(kTitle).empty(); });
}
