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
    waitUntil(seconds(Awaited::Menu), kPollSeconds, [&] { return (menu = shownMenu()) != 0; });
    return menu;
}

bool ProgramDriver::dismissMenu()
{
    // Without xdotool's pause after a click: the wait below is for the click's effect.
    return movePointerInto(window_, kOffMenu, kOffMenu) && xdotool({"click", "--delay", "0", "3"}) &&
           waitUntil(seconds(Awaited::Menu), kPollSeconds, [&] { return shownMenu() == 0; });
}

bool ProgramDriver::stop()
{
    stopProgram(program_);
    window_ = 0;
    return waitForNoWindow(pace);
}

bool ProgramDriver::waitForTheWindow()
{
    window_ = waitForWindow(kTitle, seconds(Awaited::Window));
    return window_ != 0;
}

bool waitForNoWindow(const Pace &pace)
{
    return waitUntil(pace.seconds(Awaited::End), kPollSeconds, [] { return windowsTitled(kTitle).empty(); });
}
