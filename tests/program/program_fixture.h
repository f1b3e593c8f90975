// A private Xvfb for a test program, and a fixture that starts quobix on it and drives it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "x_session.h"

constexpr double kStartSeconds = 20.0;
constexpr double kEndSeconds = 10.0;
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;

// The display of the test program's own Xvfb, started before the first test.
const std::string &testDisplay();

class RunningProgram : public ::testing::Test {
protected:
    void SetUp() override { start(QUOBIX_PROGRAM, {}); }
    void TearDown() override { killProgram(program); }

    // Starts command (the program, or a tool wrapping it) and waits for its window.
    void start(const std::string &command, const std::vector<std::string> &arguments,
               double seconds = kStartSeconds)
    {
        program = startProgram(command, arguments, testDisplay());
        window = waitForWindow("Quobix", seconds);
        ASSERT_NE(window, 0u) << "no window titled Quobix; output: " << programOutput(program);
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
