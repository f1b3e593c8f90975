// The gestures every build shares: on each, the program's window is an X window on the test's
// display, driven with xdotool.
#include "program_driver.h"

bool ProgramDriver::tap(int x, int y) { return movePointerInto(window_, x, y) && xdotool({"click", "1"}); }

bool ProgramDriver::press(int x, int y)
{
    return movePointerInto(window_, x, y) && xdotool({"mousedown", "1"});
}

bool ProgramDriver::key(const std::string &name) { return xdotool({"key", name}); }

Window ProgramDriver::findMenu()
{
    Window menu = 0;
    waitUntil(kMenuSeconds, kPollSeconds, [&] { return (menu = shownMenu()) != 0; });
    return menu;
}

bool ProgramDriver::dismissMenu()
{
    return movePointerInto(window_, kOffMenu, kOffMenu) && xdotool({"click", "3"}) &&
           waitUntil(kMenuSeconds, kPollSeconds, [&] { return shownMenu() == 0; });
}

bool ProgramDriver::stop()
{
    stopProgram(program_);
    window_ = 0;
    return waitForNoWindow();
}

bool ProgramDriver::waitForTheWindow()
{
    window_ = waitForWindow(kTitle, startSeconds);
    return window_ != 0;
}

bool waitForNoWindow()
{
    return waitUntil(kEndSeconds, kPollSeconds, [] { return windowsTitled(kTitle).empty(); });
}
