// The Linux quobix, of the machine's own build or the armel one, on the test program's own Xvfb:
// its driver for the shared behaviour tests, and the fixture of the Linux build's own cases.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "program_checks.h"
#include "build_under_test.h"
#include "running_program.h"
#include "window_manager.h"

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;

// The display of the test program's own Xvfb, started before the first test. When it cannot be
// started the test program ends at once with a failure.
const std::string &testDisplay();

// Starts quobix with the arguments and the settings its build asks for, plus the extra ones.
Program startQuobix(const std::vector<std::string> &arguments, const std::string &display,
                    const std::vector<std::string> &extraEnvironment = {});

// The settings quobix runs with for surfaceFormat to read its window's surface: the platform's
// (glx_surface_format.cpp, egl_surface_format.cpp).
std::vector<std::string> surfaceReadingSettings();

class X11Driver : public ProgramDriver {
public:
    // With no window manager, or under the one that windowManager (its command) names, which
    // starts with the driver and ends with it.
    explicit X11Driver(const std::string &windowManager = "");
    // Starts quobix, or executable (a program of the machine's, such as valgrind) in its place,
    // with the arguments, and gives it the keyboard. Under a window manager the window must come
    // in the manager's frame.
    bool start(const std::vector<std::string> &arguments = {}, const std::string &executable = "") override;
    // With no window manager, the pointer over the window gives it the keyboard; under one, the
    // manager activates it, as a click on its frame would.
    bool takeKeyboard() override;
    // The toolkit's menus are override-redirect windows of their own.
    Window shownMenu() override;
    bool printsNothingOfItsOwn(const std::string &output) const override { return output.empty(); }
    bool startMenuReference(const std::string &label) override;
    // The GLX config of the window's visual (glx_surface_format.cpp), or the EGL config of the
    // window's surface, as the program made it (egl_surface_format.cpp).
    SurfaceFormat surfaceFormat() override;
    SurfaceKind surfaceKind() const override;

private:
    // Ends the program running, starts the one that starting starts, and waits for its window.
    bool startWith(const std::function<Program()> &starting);

    std::unique_ptr<WindowManager> windowManager_;
};

inline const BuildUnderTest kLinuxBuild = {kBuildName, [] { return std::make_unique<X11Driver>(); }};
// The build under each of the window managers, named <build>_<window manager>.
std::vector<BuildUnderTest> underWindowManagers();

// The Linux build's own cases.
class LinuxProgram : public RunningProgram {
protected:
    std::unique_ptr<ProgramDriver> makeDriver() override { return kLinuxBuild.makeDriver(); }
};
