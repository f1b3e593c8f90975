// .ci/run: the plain pass and then the sanitized one, and a run that fails when either does.
#include <gtest/gtest.h>

#include "script_sandbox.h"

namespace {

const char kCiScript[] = ".ci/run";

std::vector<std::string> folders(const std::vector<Call> &calls, const std::string &option)
{
    std::vector<std::string> result;
    for (const Call &call : calls)
        if (!optionValue(call, option).empty())
            result.push_back(optionValue(call, option));
    return result;
}

TEST(CiRun, RunsThePlainPassThenTheSanitizedOne)
{
    ScriptSandbox sandbox;
    const ScriptRun run = sandbox.run(kCiScript, {});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> both = {"build", "build-sanitize"};
    EXPECT_EQ(folders(sandbox.calls("cmake"), "-B"), both);
    EXPECT_EQ(folders(sandbox.calls("ctest"), "--test-dir"), both);
}

// A pass that goes wrong in its CTest run, by a failed test or a skipped one; the other passes.
struct Fault {
    const char *folder;
    const char *tests;
    const char *shown; // what CTest says of it
};
const Fault kFaults[] = {
    {"build", kFailingTest, "tests failed out of"},
    {"build-sanitize", kFailingTest, "tests failed out of"},
    {"build-sanitize", kSkippedTest, "The following tests did not run:"},
};
void PrintTo(const Fault &fault, std::ostream *out) { *out << fault.folder << ": " << fault.shown; }

class CiRunFault : public testing::TestWithParam<Fault> {};

TEST_P(CiRunFault, FailsTheRun)
{
    const Fault &fault = GetParam();
    ScriptSandbox sandbox;
    for (const char *folder : {"build", "build-sanitize"})
        sandbox.ctestProject(folder, folder == std::string(fault.folder) ? fault.tests : kPassingTests);
    const ScriptRun run = sandbox.run(kCiScript, {});
    EXPECT_NE(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(fault.shown), std::string::npos) << "the faulty pass did not run:\n"
                                                               << run.output;
}

INSTANTIATE_TEST_SUITE_P(Passes, CiRunFault, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<Fault> &info) {
                             return rowName({{"In", info.param.folder}, {"Showing", info.param.shown}});
                         });

} // namespace
