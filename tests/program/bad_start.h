// Starts of quobix that cannot get a window, a table of cases: the program must end at once with
// the toolkit's message and a failure status, never by a signal. Every build has the cases of
// program_test.cpp; a platform adds its own with INSTANTIATE_TEST_SUITE_P(..., BadStart, ...).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The display the program is given.
enum class BadStartDisplay {
    Unset,    // DISPLAY unset (not None, which Xlib defines)
    Unserved, // a display that no server serves
    Tests,    // the test program's own Xvfb
};

struct BadStartCase {
    const char *what;
    BadStartDisplay display;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    std::string message; // what the toolkit's output holds
};

class BadStart : public ::testing::TestWithParam<BadStartCase> {};

std::string badStartName(const ::testing::TestParamInfo<BadStartCase> &info);
