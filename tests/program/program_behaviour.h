// The behaviours that both builds of the program share, as tests over a launcher (launcher.h). A
// test program runs them on its build with
//   INSTANTIATE_TEST_SUITE_P(Shared, ProgramBehaviour, ::testing::Values(BuildUnderTest{...}),
//                            buildName);
// and keeps its build's own cases beside them, with the checks below.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "launcher.h"

struct BuildUnderTest {
    const char *name; // in the tests' names
    LauncherFactory makeLauncher;
};
inline void PrintTo(const BuildUnderTest &build, std::ostream *out) { *out << build.name; }
inline std::string buildName(const ::testing::TestParamInfo<BuildUnderTest> &info) { return info.param.name; }

class ProgramBehaviour : public ::testing::TestWithParam<BuildUnderTest> {
protected:
    void SetUp() override
    {
        launcher = GetParam().makeLauncher();
        start();
    }
    void TearDown() override { EXPECT_TRUE(launcher->stop()) << "the window stayed"; }

    void start()
    {
        ASSERT_TRUE(launcher->start()) << "no window titled " << kTitle << "; output: " << launcher->output();
    }

    std::unique_ptr<Launcher> launcher;
};
