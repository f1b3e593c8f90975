// scripts/load-check.sh: every run of the real CTest under stress-ng on each core the suite may
// use, its report kept, the tests that failed named with the runs they failed in, a load that did
// not last, and its refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "script_sandbox.h"

namespace {

const char kLoadCheck[] = "scripts/load-check.sh";

// stress-ng's stand-in: busy, as its file load-on says, until it is told to end.
const char kLoad[] = ": >\"$sandbox/load-on\"\n"
                     "trap 'rm -f \"$sandbox/load-on\"; exit 0' TERM\n"
                     "while :; do sleep 0.1; done\n";

// A test of the suite that passes only while the load is on; one that fails in the second run
// alone; one that always fails.
std::string underLoad(const std::string &root)
{
    return "add_test(NAME loaded COMMAND /bin/sh -c \"[ -f '" + root + "/load-on' ]\")\n";
}
std::string flakyInRunTwo(const std::string &root)
{
    return "add_test(NAME flaky COMMAND /bin/sh -c \"n=0; [ -f '" + root + "/runs' ] && read n <'" + root +
           "/runs'; echo $((n + 1)) >'" + root + "/runs'; [ $n != 1 ]\")\n";
}

TEST(LoadCheck, RunsTheSuiteEachTimeWhileStressNgKeepsEveryCoreBusy)
{
    ScriptSandbox sandbox;
    sandbox.ctestProject("build", kPassingTests + underLoad(sandbox.root()));
    sandbox.behave("stress-ng", kLoad);
    // What an earlier check left is not this one's.
    const std::string results = sandbox.root() + "/build/load-check";
    std::filesystem::create_directories(results);
    std::ofstream(results + "/run-4.xml") << "<testsuite>\n";
    const ScriptRun run = sandbox.run(kLoadCheck, {"--runs", "3"});
    EXPECT_EQ(run.status, 0) << run.output;
    for (const char *report : {"run-1.xml", "run-2.xml", "run-3.xml"})
        EXPECT_TRUE(std::filesystem::exists(results + "/" + report)) << report;
    EXPECT_FALSE(std::filesystem::exists(results + "/run-4.xml")) << "an earlier check's report was kept";
    const std::vector<Call> ctest = sandbox.calls("ctest"), load = sandbox.calls("stress-ng");
    ASSERT_EQ(ctest.size(), 3u) << run.output;
    ASSERT_EQ(load.size(), 3u) << run.output;
    // The suite as test.sh runs it, beside a worker a core.
    for (const Call &call : ctest) {
        EXPECT_EQ(optionValue(call, "--test-dir"), "build");
        EXPECT_EQ(optionValue(call, "--parallel"), std::to_string(suiteJobs()));
    }
    for (const Call &call : load)
        EXPECT_EQ(optionValue(call, "--cpu"), std::to_string(usableCores()));
    EXPECT_NE(run.output.find("every test passed in each of 3 runs"), std::string::npos) << run.output;
    EXPECT_NE(queriedPackages(sandbox.calls()), std::vector<std::string>{}) << "no packages asked for";
    EXPECT_EQ(queriedPackages(sandbox.calls()).back(), "stress-ng");
}

TEST(LoadCheck, NamesEachTestThatFailedWithTheRunsItFailedIn)
{
    ScriptSandbox sandbox;
    sandbox.ctestProject("build", kPassingTests + flakyInRunTwo(sandbox.root()) + kFailingTest);
    sandbox.behave("stress-ng", kLoad);
    const ScriptRun run = sandbox.run(kLoadCheck, {"--runs", "3"});
    EXPECT_EQ(run.status, 1) << run.output;
    const std::size_t summary = run.output.find("tests failed; how many of the 3 runs each failed in:");
    ASSERT_NE(summary, std::string::npos) << run.output;
    const std::string named = run.output.substr(summary);
    EXPECT_NE(named.find("  fails (fail): 3\n"), std::string::npos) << run.output;
    EXPECT_NE(named.find("  flaky (fail): 1\n"), std::string::npos) << run.output;
    for (const char *passed : {"first", "second"})
        EXPECT_EQ(named.find(passed), std::string::npos) << passed << " is named:\n" << run.output;
}

TEST(LoadCheck, HandsWhatFollowsTheOptionsToCtest)
{
    ScriptSandbox sandbox;
    sandbox.ctestProject("elsewhere", std::string(kPassingTests) + kFailingTest);
    sandbox.behave("stress-ng", kLoad);
    const ScriptRun run = sandbox.run(kLoadCheck, {"--runs", "1", "elsewhere", "--", "-R", "^first$"});
    EXPECT_EQ(run.status, 0) << run.output;
    const std::vector<Call> ctest = sandbox.calls("ctest");
    ASSERT_EQ(ctest.size(), 1u) << run.output;
    EXPECT_EQ(optionValue(ctest[0], "--test-dir"), "elsewhere");
    EXPECT_EQ(optionValue(ctest[0], "-R"), "^first$");
}

// What keeps the runs from being under load fails the check, saying so.
struct NoLoad : DescribedCase {
    bool standIn; // stress-ng on PATH
    const char *behaviour;
    const char *said;
};
const NoLoad kNoLoads[] = {
    {"ending at once", true, "exit 0\n", "stress-ng ended with status 0 before the suite did"},
    {"failing at once", true, "exit 3\n", "stress-ng ended with status 3 before the suite did"},
    {"missing", false, "", "stress-ng is not on PATH"},
};

class LoadCheckWithoutLoad : public testing::TestWithParam<NoLoad> {};

TEST_P(LoadCheckWithoutLoad, Fails)
{
    const NoLoad &load = GetParam();
    ScriptSandbox sandbox;
    sandbox.ctestProject("build", kPassingTests);
    // Long enough for the load to have ended by the time the suite does.
    sandbox.behave("ctest", "sleep 1\n");
    if (load.standIn)
        sandbox.behave("stress-ng", load.behaviour);
    else
        sandbox.remove("stress-ng");
    const ScriptRun run = sandbox.run(kLoadCheck, {"--runs", "1"});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(load.said), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Loads, LoadCheckWithoutLoad, testing::ValuesIn(kNoLoads), rowName<NoLoad>);

struct Refusal : DescribedCase {
    std::vector<std::string> arguments;
    const char *said;
};
const Refusal kRefusals[] = {
    {"no number of runs", {"--runs"}, "usage:"},
    {"no runs", {"--runs", "0"}, "usage:"},
    {"a word for the runs", {"--runs", "many"}, "usage:"},
    {"an option it does not know", {"--cores", "2"}, "usage:"},
    {"two trees", {"build", "other"}, "usage:"},
    {"a tree with no tests", {"nothing-built"}, "holds no built tests"},
};

class LoadCheckRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(LoadCheckRefusal, EndsWithStatus2AndRunsNothing)
{
    const Refusal &refusal = GetParam();
    ScriptSandbox sandbox;
    sandbox.ctestProject("build", kPassingTests);
    const ScriptRun run = sandbox.run(kLoadCheck, refusal.arguments);
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find(refusal.said), std::string::npos) << run.output;
    EXPECT_TRUE(sandbox.calls("ctest").empty());
    EXPECT_TRUE(sandbox.calls("stress-ng").empty());
}

INSTANTIATE_TEST_SUITE_P(Arguments, LoadCheckRefusal, testing::ValuesIn(kRefusals), rowName<Refusal>);

} // namespace
