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
    EXPECT_EQ(folders(sandbox.calls("cmake"), "--build"), both);
    EXPECT_EQ(folders(sandbox.calls("ctest"), "--test-dir"), both);
}

// A pass that goes wrong in its CTest run, by a failed test or a skipped one.
struct Fault : NamedCase {
    const char *folder;
    const char *report;
    int status;
};
const Fault kFaults[] = {
    {"plain_pass_fails", "build", "1 tests failed out of 42", 8},
    {"sanitized_pass_fails", "build-sanitize", "1 tests failed out of 42", 8},
    {"sanitized_pass_skips", "build-sanitize", "3/42 Test  #3: scene.red ...***Skipped   0.01 sec", 0},
};

class CiRunFault : public testing::TestWithParam<Fault> {};

TEST_P(CiRunFault, FailsTheRun)
{
    const Fault &fault = GetParam();
    ScriptSandbox sandbox;
    sandbox.behave("ctest", "for argument; do\n"
                            "  if [ \"$previous\" = --test-dir ] && [ \"$argument\" = " +
                                std::string(fault.folder) +
                                " ]; then\n"
                                "    echo '" +
                                fault.report + "'\n    exit " + std::to_string(fault.status) +
                                "\n  fi\n"
                                "  previous=$argument\n"
                                "done\n");
    const ScriptRun run = sandbox.run(kCiScript, {});
    EXPECT_NE(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(fault.report), std::string::npos) << "the faulty pass did not run:\n"
                                                                << run.output;
}

INSTANTIATE_TEST_SUITE_P(Passes, CiRunFault, testing::ValuesIn(kFaults), rowName<Fault>);

} // namespace
