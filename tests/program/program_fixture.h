// A private Xvfb for a test program, and a fixture that starts quobix on it and drives it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_under_test.h"
#include "x_session.h"

// Bounds for a busy machine, far above what the program takes.
constexpr double kStartSeconds = 30.0; // for the window to appear
constexpr double kEndSeconds = 20.0;   // for the program to end once told to
constexpr double kFrameSeconds = 30.0; // for a frame at a new size
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
constexpr char kTitle[] = "Quobix";

// The display of the test program's own Xvfb, started before the first test. When it cannot be
// started the test program ends at once with a failure.
const std::string &testDisplay();

// Starts quobix with the arguments and the settings its build asks for, plus the extra ones.
Program startQuobix(const std::vector<std::string> &arguments, const std::string &display,
                    const std::vector<std::string> &extraEnvironment = {});

// Whether the picture is the cube drawn for a window of the picture's size: its outline lies
// between those of the cube's inscribed and circumscribed spheres, about the centre. When not,
// *why says how.
bool fitsTheWindow(const Image &image, std::string *why = nullptr);
// Waits until the window is width x height and shows a frame drawn for that size.
bool waitForFrameAtSize(Window window, int width, int height, double seconds = kFrameSeconds);
// Waits until no window titled kTitle is left: a program that ended leaves its window to the
// server to destroy, and the next program's must not be taken for it.
bool waitForNoWindow();

class RunningProgram : public ::testing::Test {
protected:
    void SetUp() override { start({}); }
    void TearDown() override
    {
        stopProgram(program);
        EXPECT_TRUE(waitForNoWindow());
    }

    // Starts quobix with the arguments, or command with them when given, and waits for its window.
    void start(const std::vector<std::string> &arguments, const std::string &command = "",
               double seconds = kStartSeconds)
    {
        program = command.empty() ? startQuobix(arguments, testDisplay())
                                  : startProgram(command, arguments, testDisplay());
        window = waitForWindow(kTitle, seconds);
        ASSERT_NE(window, 0u) << "no window titled " << kTitle << "; output: " << programOutput(program);
        pointerIntoWindow();
    }

    // The pointer over the window gives it the keyboard: there is no window manager.
    void pointerIntoWindow() { ASSERT_TRUE(movePointerInto(window, 20, 20)); }

    void key(const std::string &name) { ASSERT_TRUE(xdotool({"key", name})); }

    bool cubeTurns() { return keepsChanging(window); }

    void expectEndsWithZeroAfterUp(double seconds = kEndSeconds)
    {
        pointerIntoWindow();
        key("Up");
        EXPECT_EQ(waitForExit(program, seconds), 0) << programOutput(program);
    }

    Program program;
    Window window = 0;
};
