// quobix.exe started on Wine, and what of its output is the toolkit's complaint about Wine.
#include "wine_launcher.h"

#include "wine_session.h"

namespace {

// freeglut takes the DISPLAY variable, which Wine hands on from the X session, for the name of a
// Windows display device, and warns once when Windows knows no such device.
const std::regex
    kDisplayNameWarning("freeglut \\([^\n]*\\): fgPlatformInitialize: CreateDC failed, Screen size "
                        "info may be incorrect\r\nThis is quite likely caused by a bad '-display' "
                        "parameter\r\n");

} // namespace

bool WineLauncher::start(const std::vector<std::string> &arguments, const std::string &exe)
{
    if (!stop())
        return false;
    program_ = startWindows(exe, arguments);
    return waitForTheWindow(kStartSeconds);
}

bool WineLauncher::takeKeyboard() { return movePointerInto(window_, 20, 20) && xdotool({"click", "3"}); }

bool WineLauncher::printsNothingOfItsOwn(const std::string &output) const
{
    return output.empty() || std::regex_match(output, kDisplayNameWarning);
}
