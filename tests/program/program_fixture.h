// A private Xvfb for a test program, and a fixture that starts quobix on it and drives it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "x_session.h"

constexpr double kStartSeconds = 20.0;
constexpr double kEndSeconds = 10.0;
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;

// The display of the test program's own Xvfb, started before the first test.
const std::string &testDisplay();

// Starts quobix. Sanitizer builds run it with the settings in QUOBIX_PROGRAM_ENVIRONMENT,
// NAME=value pairs separated by '|' (see tests/CMakeLists.txt).
inline Program startQuobix(const std::vector<std::string> &arguments, const std::string &display)
{
    const std::string environment = QUOBIX_PROGRAM_ENVIRONMENT;
    if (environment.empty())
        return startProgram(QUOBIX_PROGRAM, arguments, display);
    std::vector<std::string> command;
    for (std::size_t start = 0, end; start <= environment.size(); start = end + 1) {
        end = std::min(environment.find('|', start), environment.size());
        command.push_back(environment.substr(start, end - start));
    }
    command.push_back(QUOBIX_PROGRAM);
    command.insert(command.end(), arguments.begin(), arguments.end());
    return startProgram("env", command, display);
}

class RunningProgram : public ::testing::Test {
protected:
    void SetUp() override { start({}); }
    void TearDown() override { killProgram(program); }

    // Starts quobix with the arguments, or command with them when given, and waits for its window.
    void start(const std::vector<std::string> &arguments, const std::string &command = "",
               double seconds = kStartSeconds)
    {
        program = command.empty() ? startQuobix(arguments, testDisplay())
                                  : startProgram(command, arguments, testDisplay());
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
