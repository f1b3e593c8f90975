// scripts/test.sh: its status from CTest's report, skipped and not-run tests failing the run, its
// refusal of unknown arguments, the folder and options of each pass, and the packages it installs.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "script_sandbox.h"

namespace {

const char kTestScript[] = "scripts/test.sh";

// CTest passes a run with skipped, disabled or no tests; test.sh must not. Each report but the
// failed one carries one of those wordings alone, so that test.sh needs to look for each.
struct CtestReport : NamedCase {
    int status;
    const char *output;
    bool passes;
};
const CtestReport kReports[] = {
    {"all_passed", 0, "100% tests passed, 0 tests failed out of 42\n", true},
    {"one_failed", 8,
     "7/42 Test  #7: camera.perspective ......***Failed    0.02 sec\n"
     "98% tests passed, 1 tests failed out of 42\n",
     false},
    {"one_skipped", 0,
     "3/42 Test  #3: scene.red ...............***Skipped   0.01 sec\n"
     "100% tests passed, 0 tests failed out of 42\n",
     false},
    {"one_disabled", 0,
     "4/42 Test  #4: wine.setup ..............***Not Run (Disabled)   0.00 sec\n"
     "100% tests passed, 0 tests failed out of 41\n",
     false},
    {"summary_of_tests_not_run", 0,
     "100% tests passed, 0 tests failed out of 41\n"
     "The following tests did not run:\n\t  4 - wine.setup (Disabled)\n",
     false},
    {"no_tests", 0, "No tests were found!!!\n", false},
};

class TestScriptReport : public testing::TestWithParam<CtestReport> {};

TEST_P(TestScriptReport, PassesOnlyWhenEveryTestRanAndPassed)
{
    const CtestReport &report = GetParam();
    ScriptSandbox sandbox;
    sandbox.behave("ctest", std::string("printf '%s' '") + report.output + "'\nexit " +
                                std::to_string(report.status) + "\n");
    const ScriptRun run = sandbox.run(kTestScript, {});
    ASSERT_EQ(sandbox.calls("ctest").size(), 1u) << run.output;
    EXPECT_EQ(run.status == 0, report.passes) << "status " << run.status << "\n" << run.output;
    EXPECT_NE(run.output.find(report.output), std::string::npos) << "CTest's report is not shown:\n"
                                                                 << run.output;
}

INSTANTIATE_TEST_SUITE_P(Reports, TestScriptReport, testing::ValuesIn(kReports), rowName<CtestReport>);

struct Refused : NamedCase {
    std::vector<std::string> arguments;
};
const Refused kRefused[] = {
    {"misspelt", {"--sanitise"}},
    {"not_an_option", {"build"}},
    {"one_too_many", {"--sanitize", "extra"}},
};

class TestScriptRefusal : public testing::TestWithParam<Refused> {};

TEST_P(TestScriptRefusal, ShowsUsageWithStatus2AndDoesNothing)
{
    ScriptSandbox sandbox;
    const ScriptRun run = sandbox.run(kTestScript, GetParam().arguments);
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("usage:"), std::string::npos) << run.output;
    EXPECT_TRUE(sandbox.calls().empty()) << sandbox.calls().front().name << " was called";
}

INSTANTIATE_TEST_SUITE_P(Arguments, TestScriptRefusal, testing::ValuesIn(kRefused), rowName<Refused>);

struct Pass : NamedCase {
    std::vector<std::string> arguments;
    const char *folder;
    const char *sanitizeOption;
};
const Pass kPasses[] = {
    {"plain", {}, "build", "-DQUOBIX_SANITIZE=OFF"},
    {"sanitized", {"--sanitize"}, "build-sanitize", "-DQUOBIX_SANITIZE=ON"},
};

class TestScriptPass : public testing::TestWithParam<Pass> {};

TEST_P(TestScriptPass, ConfiguresBuildsAndRunsInItsFolder)
{
    const Pass &pass = GetParam();
    ScriptSandbox sandbox;
    const ScriptRun run = sandbox.run(kTestScript, pass.arguments);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<Call> cmake = sandbox.calls("cmake");
    ASSERT_EQ(cmake.size(), 2u) << run.output;
    EXPECT_EQ(optionValue(cmake[0], "-S"), ".");
    EXPECT_EQ(optionValue(cmake[0], "-B"), pass.folder);
    for (const char *option : {"-DBUILD_TESTING=ON", "-DQUOBIX_REQUIRE_ALL_TESTS=ON", pass.sanitizeOption})
        EXPECT_TRUE(hasArgument(cmake[0], option)) << option;
    EXPECT_EQ(optionValue(cmake[1], "--build"), pass.folder);
    const std::vector<Call> ctest = sandbox.calls("ctest");
    ASSERT_EQ(ctest.size(), 1u);
    EXPECT_EQ(optionValue(ctest[0], "--test-dir"), pass.folder);
}

INSTANTIATE_TEST_SUITE_P(Passes, TestScriptPass, testing::ValuesIn(kPasses), rowName<Pass>);

// Which packages dpkg-query finds missing; all of them on a fresh machine.
struct Missing : NamedCase {
    std::vector<std::string> packages;
    bool all;
};
const Missing kMissing[] = {
    {"none", {}, false},
    // Among them two that the tests and the Windows build both need.
    {"some", {"cmake", "g++-mingw-w64-x86-64", "wine64"}, false},
    {"all", {}, true},
};

class TestScriptPackages : public testing::TestWithParam<Missing> {};

TEST_P(TestScriptPackages, InstallsWhatIsMissingNamingEachOnce)
{
    const Missing &missing = GetParam();
    ScriptSandbox sandbox;
    if (missing.all)
        sandbox.behave("dpkg-query", "printf not-installed\n");
    else
        sandbox.missing(missing.packages);
    const ScriptRun run = sandbox.run(kTestScript, {});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> queried = queriedPackages(sandbox.calls());
    std::set<std::string> expected(queried.begin(), queried.end());
    if (!missing.all)
        expected = {missing.packages.begin(), missing.packages.end()};
    std::vector<std::string> installed = installedPackages(sandbox.calls());
    std::sort(installed.begin(), installed.end());
    EXPECT_EQ(installed, std::vector<std::string>(expected.begin(), expected.end()));
    if (expected.empty()) {
        EXPECT_TRUE(sandbox.calls("apt-get").empty());
        EXPECT_TRUE(sandbox.calls("sudo").empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Missing, TestScriptPackages, testing::ValuesIn(kMissing), rowName<Missing>);

} // namespace
