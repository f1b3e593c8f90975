// quobix.exe, the Windows build, on Wine in the tests' session: its launcher for the shared
// behaviour tests, and for the Windows build's own cases.
#pragma once

#include <regex>
#include <string>
#include <vector>

#include "launcher.h"

// Generous: a busy machine may take long to start a Wine process and its first window.
constexpr double kStartSeconds = 60.0;

class WineLauncher : public Launcher {
public:
    bool start() override { return start({}); }
    // Starts exe (quobix.exe unless given) with the arguments, and waits for its window.
    bool start(const std::vector<std::string> &arguments, const std::string &exe = QUOBIX_EXE);
    // Without a window manager a click gives the window the keyboard; the right button, to which
    // the program attaches nothing.
    bool takeKeyboard() override;
    // The toolkit's pop-up menu on Windows is a window of its own, titled so.
    Window shownMenu() override { return waitForWindow("freeglut menu", 0.0); }
    bool printsNothingOfItsOwn(const std::string &output) const override;
    bool startMenuReference(const std::string &label) override
    {
        return start({kTitle, label}, MENU_REFERENCE_EXE);
    }
    // The pixel format of the window, as pixel_format_reader.exe reads it.
    SurfaceFormat surfaceFormat() override;
};
