// The Linux quobix on the test program's own Xvfb: its launcher for the shared behaviour tests, and
// the fixture of the Linux build's own cases.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher.h"
#include "program_checks.h"
#include "program_under_test.h"

constexpr double kStartSeconds = 30.0; // for the window to appear
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;

// The display of the test program's own Xvfb, started before the first test. When it cannot be
// started the test program ends at once with a failure.
const std::string &testDisplay();

// Starts quobix with the arguments and the settings its build asks for, plus the extra ones.
Program startQuobix(const std::vector<std::string> &arguments, const std::string &display,
                    const std::vector<std::string> &extraEnvironment = {});

class X11Launcher : public Launcher {
public:
    bool start() override { return start({}); }
    // Starts quobix with the arguments, or command with them when given, and waits for its window.
    bool start(const std::vector<std::string> &arguments, const std::string &command = "",
               double seconds = kStartSeconds);
    // The pointer over the window gives it the keyboard: there is no window manager.
    bool takeKeyboard() override { return movePointerInto(window_, 20, 20); }
    // The toolkit's menus are override-redirect windows of their own.
    Window shownMenu() override;
    bool printsNothingOfItsOwn(const std::string &output) const override { return output.empty(); }
    bool startMenuReference(const std::string &label) override
    {
        return start({kTitle, label}, kMenuReferencePath);
    }
    // The GLX config of the window's visual (glx_surface_format.cpp).
    SurfaceFormat surfaceFormat() override;
};

// The Linux build's own cases: quobix started before each, with the arguments given.
class RunningProgram : public ::testing::Test {
protected:
    void SetUp() override { start({}); }
    void TearDown() override { EXPECT_TRUE(quobix.stop()) << "the window stayed"; }

    void start(const std::vector<std::string> &arguments, const std::string &command = "",
               double seconds = kStartSeconds)
    {
        ASSERT_TRUE(quobix.start(arguments, command, seconds))
            << "no window titled " << kTitle << "; output: " << quobix.output();
    }

    X11Launcher quobix;
};
