// quobix.exe, the Windows build, on Wine in the tests' session: its driver for the shared
// behaviour tests, and the fixture of the Windows build's own cases.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "running_program.h"
#include "wine_session.h"
#include "wine_paths.h"

class WineDriver : public ProgramDriver {
public:
    WineDriver() : ProgramDriver(kWindowsPace) {}
    // Starts quobix.exe, or executable in its place, with the arguments.
    bool start(const std::vector<std::string> &arguments = {}, const std::string &executable = "") override;
    // Without a window manager a click gives the window the keyboard; the right button, to which
    // the program attaches nothing.
    bool takeKeyboard() override;
    // The toolkit's pop-up menu on Windows is a window of its own, titled so.
    Window shownMenu() override { return waitForWindow(kMenuTitle, 0.0); }
    bool printsNothingOfItsOwn(const std::string &output) const override;
    bool startMenuReference(const std::string &label) override
    {
        return start({kTitle, label}, kMenuReferenceExe);
    }
    // The pixel format of the window, as pixel_format_reader.exe reads it.
    SurfaceFormat surfaceFormat() override;
    SurfaceKind surfaceKind() const override { return SurfaceKind::PixelFormat; }
};

inline const BuildUnderTest kWindowsBuild = {"windows", [] { return std::make_unique<WineDriver>(); }};

// The Windows build's own cases, each of which starts quobix.exe itself.
class WindowsProgram : public RunningProgram {
protected:
    std::unique_ptr<ProgramDriver> makeDriver() override { return kWindowsBuild.makeDriver(); }
    void startFirst() override {}
};
