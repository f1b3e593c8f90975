// The one fixture of the tests that run the program and check its window: a fresh driver of the
// build under test, the program started before each test and its window gone after it. The
// behaviours every build shares are ProgramBehaviour's and ProgramMenu's cases; a build's own
// cases derive from RunningProgram and name their build in makeDriver.
#pragma once

// Before Xlib's headers, whose macros None and Bool would break it.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "program_driver.h"

class RunningProgram : public ::testing::Test {
protected:
    virtual std::unique_ptr<ProgramDriver> makeDriver() = 0;
    // What each test starts with: the program without arguments.
    virtual void startFirst() { start(); }

    void SetUp() override
    {
        driver = makeDriver();
        startFirst();
    }
    void TearDown() override
    {
        EXPECT_TRUE(driver->stop()) << "the window stayed; " << driver->reached(Awaited::End);
    }

    void start(const std::vector<std::string> &arguments = {}, const std::string &executable = "")
    {
        ASSERT_TRUE(driver->start(arguments, executable))
            << "no window titled " << kTitle << "; output: " << driver->output();
    }

    std::unique_ptr<ProgramDriver> driver;
};

// The behaviours every build shares. A test program runs them on its build with
//   INSTANTIATE_TEST_SUITE_P(Shared, ProgramBehaviour, ::testing::Values(BuildUnderTest{...}),
//                            buildName);
// and the same for ProgramMenu.
class ProgramBehaviour : public RunningProgram, public ::testing::WithParamInterface<BuildUnderTest> {
protected:
    std::unique_ptr<ProgramDriver> makeDriver() override { return GetParam().makeDriver(); }
};

// The program's menu on every build, run as ProgramBehaviour is; the X builds run it under window
// managers too.
class ProgramMenu : public ProgramBehaviour {};

inline void PrintTo(const BuildUnderTest &build, std::ostream *out) { *out << build.name; }
inline std::string buildName(const ::testing::TestParamInfo<BuildUnderTest> &info) { return info.param.name; }
