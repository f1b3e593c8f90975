// scripts/test.sh: its status from the real CTest's report, skipped and not-run tests failing the
// run, the times it ends with, its refusal of unknown arguments, the presets each pass builds, in
// what order, what a failed build stops, the folder it tests and how many tests at once, and the
// packages it installs.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

#include "script_sandbox.h"

namespace {

const char kTestScript[] = "scripts/test.sh";

// CTest passes a run with skipped or disabled tests; test.sh must not. Each run is the real
// CTest's, on a project of the row's tests; test.sh must tell them from CTest's own report, not
// from what a test's name or output says.
struct CtestRun : DescribedCase {
    std::string tests; // CMake code
    bool passes;
    const char *shown; // a part of CTest's report that test.sh shows
};
const CtestRun kRuns[] = {
    {"all passed", kPassingTests, true, "100% tests passed, 0 tests failed out of 2"},
    {"one failed", std::string(kPassingTests) + kFailingTest, false,
     "67% tests passed, 1 tests failed out of 3"},
    {"one cannot start", "add_test(NAME absent COMMAND no-such-program)\n", false, "***Not Run"},
    {"one skipped", std::string(kPassingTests) + kSkippedTest, false, "The following tests did not run:"},
    {"one disabled",
     std::string(kPassingTests) + "add_test(NAME disabled COMMAND ${CMAKE_COMMAND} -E true)\n"
                                  "set_tests_properties(disabled PROPERTIES DISABLED TRUE)\n",
     false, "The following tests did not run:"},
    {"no tests", "", false, "No tests were found!!!"},
    // What the old reading of every line took for CTest's own words.
    {"names that say tests did not run",
     "foreach(name \"The following tests did not run:\" \"***Skipped\" \"Not Run\" \"No tests were "
     "found!!!\")\n"
     "  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E echo ${name})\n"
     "endforeach()\n",
     true, "100% tests passed, 0 tests failed out of 4"},
};

class TestScriptReport : public testing::TestWithParam<CtestRun> {};

TEST_P(TestScriptReport, PassesOnlyWhenEveryTestRanAndPassed)
{
    const CtestRun &run = GetParam();
    ScriptSandbox sandbox;
    sandbox.ctestProject("build", run.tests);
    const ScriptRun script = sandbox.run(kTestScript, {});
    ASSERT_EQ(sandbox.calls("ctest").size(), 1u) << script.output;
    EXPECT_EQ(script.status == 0, run.passes) << "status " << script.status << "\n" << script.output;
    EXPECT_NE(script.output.find(run.shown), std::string::npos) << "CTest's report is not shown:\n"
                                                                << script.output;
}

INSTANTIATE_TEST_SUITE_P(Reports, TestScriptReport, testing::ValuesIn(kRuns), rowName<CtestRun>);

// Tests in three groups, one of them behind the armel build's prefix; in one run a test fails.
struct TimedRun : DescribedCase {
    bool passes;
};
const TimedRun kTimedRuns[] = {{"all passed", true}, {"one failed", false}};

class TestScriptTimes : public testing::TestWithParam<TimedRun> {};

TEST_P(TestScriptTimes, EndWithTheBuildsTheTestsAndEachGroupsWhetherTheyPassOrNot)
{
    ScriptSandbox sandbox;
    sandbox.ctestProject("build",
                         "foreach(name program.Shared.One program.Own arm.program.Shared.One wine.setup)\n"
                         "  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E true)\n"
                         "endforeach()\n"
                         "add_test(NAME wine.program.Last COMMAND ${CMAKE_COMMAND} -E " +
                             std::string(GetParam().passes ? "true" : "false") + ")\n");
    const ScriptRun run = sandbox.run(kTestScript, {});
    EXPECT_EQ(run.status == 0, GetParam().passes) << run.output;
    const std::size_t times = run.output.rfind("Time: the build took ");
    ASSERT_NE(times, std::string::npos) << run.output;
    const std::string end = run.output.substr(times);
    EXPECT_TRUE(
        std::regex_search(end, std::regex("^Time: the build took [0-9]+ s and the tests [0-9]+ s\\.\n")))
        << end;
    for (const char *group : {"program +[0-9.]+ +2", "arm\\.program +[0-9.]+ +1", "wine +[0-9.]+ +2"})
        EXPECT_TRUE(std::regex_search(end, std::regex(std::string("\n  ") + group + "\n")))
            << group << " in:\n"
            << end;
    EXPECT_EQ(end.find("tests passed"), std::string::npos) << "CTest's report came after the times:\n" << end;
}

INSTANTIATE_TEST_SUITE_P(Runs, TestScriptTimes, testing::ValuesIn(kTimedRuns), rowName<TimedRun>);

struct Refused : DescribedCase {
    std::vector<std::string> arguments;
};
const Refused kRefused[] = {
    {"misspelt", {"--sanitise"}},
    {"not an option", {"build"}},
    {"one too many", {"--sanitize", "extra"}},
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

// The steps of a pass, each once: the armel sysroot made, each preset's tree configured and built,
// and CTest run. The other builds may be made side by side, so only what one step needs of
// another is held: each step of a pair comes before the second.
const char kSysroot[] = "armel-sysroot.sh build-armel-sysroot";
const char kLinuxConfigured[] = "cmake --preset linux -B build -DQUOBIX_REQUIRE_ALL_TESTS=ON";
const char kLinuxBuilt[] = "cmake --build build";
const char kSanitizeConfigured[] = "cmake --preset sanitize -B build-sanitize -DQUOBIX_REQUIRE_ALL_TESTS=ON";
const char kSanitizeBuilt[] = "cmake --build build-sanitize";
const char *const kOtherPresets[] = {"windows", "armel", "es", "arm-es"};
std::string configured(const std::string &preset) { return "cmake --preset " + preset; }
std::string built(const std::string &preset) { return "cmake --build --preset " + preset; }

struct Pass {
    std::vector<std::string> arguments;
    const char *folder;
    std::vector<std::string> steps;
    std::vector<std::pair<std::string, std::string>> order;
};

// Every other preset configured, then built, before the machine's tree is configured; the armel
// ones once their sysroot is there.
Pass machinePass()
{
    Pass pass{{}, "build", {kSysroot}, {}};
    for (const std::string preset : kOtherPresets) {
        pass.steps.insert(pass.steps.end(), {configured(preset), built(preset)});
        pass.order.insert(pass.order.end(),
                          {{configured(preset), built(preset)}, {built(preset), kLinuxConfigured}});
        if (preset.rfind("arm", 0) == 0)
            pass.order.push_back({kSysroot, configured(preset)});
    }
    pass.steps.insert(pass.steps.end(), {kLinuxConfigured, kLinuxBuilt, "ctest --test-dir build"});
    pass.order.insert(pass.order.end(),
                      {{kLinuxConfigured, kLinuxBuilt}, {kLinuxBuilt, "ctest --test-dir build"}});
    return pass;
}

const Pass kPasses[] = {
    machinePass(),
    {{"--sanitize"},
     "build-sanitize",
     {kSanitizeConfigured, kSanitizeBuilt, "ctest --test-dir build-sanitize"},
     {{kSanitizeConfigured, kSanitizeBuilt}, {kSanitizeBuilt, "ctest --test-dir build-sanitize"}}},
};
void PrintTo(const Pass &pass, std::ostream *out) { *out << pass.folder; }

// Where among the calls the one call that begins with STEP's words is; calls.size() when none does
// or several do.
size_t onlyCall(const std::vector<Call> &calls, const std::string &step)
{
    size_t found = calls.size();
    for (size_t i = 0; i < calls.size(); ++i) {
        const std::string words = calls[i].name + " " + joined(calls[i].arguments);
        if (words != step && words.rfind(step + " ", 0) != 0)
            continue;
        if (found != calls.size())
            return calls.size();
        found = i;
    }
    return found;
}

class TestScriptPass : public testing::TestWithParam<Pass> {};

TEST_P(TestScriptPass, BuildsEachPresetThenTestsInItsFolder)
{
    const Pass &pass = GetParam();
    ScriptSandbox sandbox;
    const ScriptRun run = sandbox.run(kTestScript, pass.arguments);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<Call> calls = sandbox.callsOf({"armel-sysroot.sh", "cmake", "ctest"});
    std::string made;
    for (const Call &call : calls)
        made += "\n  " + call.name + " " + joined(call.arguments);
    EXPECT_EQ(calls.size(), pass.steps.size()) << "the calls:" << made;
    for (const std::string &step : pass.steps)
        EXPECT_LT(onlyCall(calls, step), calls.size())
            << "not one call is " << step << "; the calls:" << made;
    for (const auto &[earlier, later] : pass.order)
        EXPECT_LT(onlyCall(calls, earlier), onlyCall(calls, later))
            << earlier << " does not come before " << later << "; the calls:" << made;
    for (const Call &call : sandbox.calls("ctest"))
        EXPECT_EQ(optionValue(call, "--parallel"), std::to_string(suiteJobs())) << "tests run at once";
}

INSTANTIATE_TEST_SUITE_P(Passes, TestScriptPass, testing::ValuesIn(kPasses),
                         [](const testing::TestParamInfo<Pass> &info) {
                             return rowName({{"In", info.param.folder}});
                         });

// One of the other builds fails, in either line of them: the run fails with what that build said,
// and the machine's tree is neither built nor tested.
struct FailingStep : DescribedCase {
    const char *tool;
    const char *arguments; // how the failing call's arguments begin
};
const FailingStep kFailingSteps[] = {
    {"the sysroot", "armel-sysroot.sh", "build-armel-sysroot"},
    {"an armel configure", "cmake", "--preset arm-es"},
    {"a windows build", "cmake", "--build --preset windows"},
    {"the last of a line", "cmake", "--build --preset es"},
};

class TestScriptFailingBuild : public testing::TestWithParam<FailingStep> {};

TEST_P(TestScriptFailingBuild, FailsShowingWhyAndTestsNothing)
{
    const FailingStep &step = GetParam();
    ScriptSandbox sandbox;
    const std::string fails = std::string("case \"$*\" in \"") + step.arguments +
                              "\"*) echo \"step says: no such file\" >&2; exit 3 ;; esac\n";
    sandbox.behave(step.tool, fails);
    const ScriptRun run = sandbox.run(kTestScript, {});
    EXPECT_NE(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("step says: no such file"), std::string::npos) << run.output;
    for (const Call &call : sandbox.callsOf({"cmake", "ctest"}))
        EXPECT_FALSE(callMatches(call, kLinuxConfigured) || call.name == "ctest")
            << call.name << " " << joined(call.arguments) << " was called:\n"
            << run.output;
}

INSTANTIATE_TEST_SUITE_P(Steps, TestScriptFailingBuild, testing::ValuesIn(kFailingSteps),
                         rowName<FailingStep>);

// Which packages dpkg-query finds missing; all of them on a fresh machine, where the build
// dependencies are missing too.
struct Missing {
    std::vector<std::string> packages;
    bool all;
};
const Missing kMissing[] = {
    {{}, false},
    // Among them two that the tests and the Windows build both need.
    {{"cmake", "g++-mingw-w64-x86-64", "wine64"}, false},
    {{}, true},
};
std::string missingWords(const Missing &missing)
{
    return missing.all ? "everything" : missing.packages.empty() ? "nothing" : joined(missing.packages);
}
void PrintTo(const Missing &missing, std::ostream *out) { *out << missingWords(missing); }

class TestScriptPackages : public testing::TestWithParam<Missing> {};

TEST_P(TestScriptPackages, InstallsWhatIsMissingNamingEachOnce)
{
    const Missing &missing = GetParam();
    ScriptSandbox sandbox;
    if (missing.all) {
        sandbox.behave("dpkg-query", "printf not-installed\n");
        sandbox.unmetBuildDependencies("libpng-dev");
    } else {
        sandbox.missing(missing.packages);
    }
    const ScriptRun run = sandbox.run(kTestScript, {});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> queried = queriedPackages(sandbox.calls());
    std::set<std::string> expected(queried.begin(), queried.end());
    if (!missing.all)
        expected = {missing.packages.begin(), missing.packages.end()};
    std::vector<std::string> installed = installedPackages(sandbox.calls());
    std::sort(installed.begin(), installed.end());
    EXPECT_EQ(installed, std::vector<std::string>(expected.begin(), expected.end()));
    EXPECT_EQ(buildDependencyTrees(sandbox.calls()),
              missing.all ? std::vector<std::string>{sandbox.root()} : std::vector<std::string>{});
    if (expected.empty()) {
        EXPECT_TRUE(sandbox.calls("apt-get").empty());
        EXPECT_TRUE(sandbox.calls("sudo").empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Missing, TestScriptPackages, testing::ValuesIn(kMissing),
                         [](const testing::TestParamInfo<Missing> &info) {
                             return rowName({{"Missing", missingWords(info.param)}});
                         });

} // namespace
