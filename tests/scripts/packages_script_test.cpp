// scripts/packages.sh's install_missing: apt-get for the missing packages and build-dep for the
// unmet build dependencies of debian/control, through sudo unless root, answering no prompt; what
// it says when it cannot (no sudo, or no terminal for sudo's password); and a status returned to
// its caller, which goes on, also when apt-get fails.
#include <gtest/gtest.h>

#include <tuple>

#include "enum_words.h"
#include "script_sandbox.h"

namespace {

const std::vector<std::string> kMissing = {"libglut-dev", "xvfb"};
// Holds one package more than kMissing: cmake is asked for but never made missing, so a script
// that installed everything it was asked for would fail the comparison with needs.missing.
const std::vector<std::string> kAsked = {"cmake", "libglut-dev", "xvfb"};

// Only none and needsPassword change the sandbox in prepare; passwordless leaves the sandbox's own
// sudo in place.
enum class Sudo { none, passwordless, needsPassword };

// sudo as it answers without a terminal when it needs a password.
const char kSudoWithoutTerminal[] =
    "for argument; do\n"
    "  case $argument in -n | --non-interactive) echo 'sudo: a password is required' >&2; exit 1 ;; esac\n"
    "done\n"
    "echo 'sudo: a terminal is required to read the password; either use the -S option to read from "
    "standard input or configure an askpass helper' >&2\n"
    "exit 1\n";

// The uid and sudo are the input; installs, throughSudo and cause are what the test expects of
// them.
struct Machine {
    int uid;
    Sudo sudo;
    bool installs;
    bool throughSudo;
    // Read only where installs is false. A row that cannot install needs a text here, as an empty
    // one is found in any output and would check nothing.
    const char *cause; // what it says keeps it from installing
};
// Root must install without sudo even where sudo exists, hence throughSudo is false in the first
// row. InstallFailure takes this row by its index, so the order matters.
const Machine kMachines[] = {
    {0, Sudo::passwordless, true, false, ""},
    {0, Sudo::none, true, false, ""},
    {1000, Sudo::passwordless, true, true, ""},
    {1000, Sudo::none, false, false, "sudo is not installed"},
    {1000, Sudo::needsPassword, false, false, "from a terminal"},
};

const char *words(Sudo sudo)
{
    return wordsOf(sudo, {{Sudo::none, "none"},
                          {Sudo::passwordless, "passwordless"},
                          {Sudo::needsPassword, "needs a password"}});
}
std::string machineName(const Machine &machine)
{
    return rowName({{"Uid", machine.uid}, {"Sudo", words(machine.sudo)}});
}
// GoogleTest finds this by argument-dependent lookup and shows the row's name in a failure instead
// of the struct's raw bytes.
void PrintTo(const Machine &machine, std::ostream *out) { *out << machineName(machine); }

void prepare(const ScriptSandbox &sandbox, const Machine &machine)
{
    sandbox.behave("id", "echo " + std::to_string(machine.uid) + "\n");
    if (machine.sudo == Sudo::none)
        sandbox.remove("sudo");
    if (machine.sudo == Sudo::needsPassword)
        sandbox.behave("sudo", kSudoWithoutTerminal);
}

// What is missing: packages that dpkg-query does not find, and build dependencies that
// dpkg-checkbuilddeps finds unmet, or all of them when dpkg-dev is missing and it cannot tell.
enum class BuildDependencies { met, unmet, untold };
struct Needs {
    std::vector<std::string> missing;
    BuildDependencies buildDependencies;
    std::vector<std::string> said; // parts of what it says when it cannot install
};
// Each row leaves something to install, since the test expects a machine that cannot install to
// return 1; nothing missing at all is InstallNothing's case. InstallFailure takes the second row
// by its index, because it needs both packages and build dependencies.
const Needs kNeeds[] = {
    {kMissing, BuildDependencies::met, {"libglut-dev xvfb", "apt-get install libglut-dev xvfb"}},
    {kMissing,
     BuildDependencies::unmet,
     {"libglut-dev xvfb", "libpng-dev debhelper-compat (= 13)",
      "apt-get install libglut-dev xvfb && apt-get build-dep"}},
    {{}, BuildDependencies::unmet, {"libpng-dev debhelper-compat (= 13)", "apt-get build-dep"}},
    {{}, BuildDependencies::untold, {"dpkg-dev", "apt-get build-dep"}},
};

const char *words(BuildDependencies buildDependencies)
{
    return wordsOf(buildDependencies, {{BuildDependencies::met, "met"},
                                       {BuildDependencies::unmet, "unmet"},
                                       {BuildDependencies::untold, "untold"}});
}
std::string needsName(const Needs &needs)
{
    return rowName({{"Missing", needs.missing.empty() ? "nothing" : joined(needs.missing)},
                    {"BuildDependencies", words(needs.buildDependencies)}});
}
void PrintTo(const Needs &needs, std::ostream *out) { *out << needsName(needs); }

void prepare(const ScriptSandbox &sandbox, const Needs &needs)
{
    sandbox.missing(needs.missing);
    if (needs.buildDependencies == BuildDependencies::unmet)
        sandbox.unmetBuildDependencies("libpng-dev debhelper-compat (= 13)");
    if (needs.buildDependencies == BuildDependencies::untold)
        sandbox.remove("dpkg-checkbuilddeps");
}

// The option goes ahead of the package names: kAsked becomes --build-depends cmake libglut-dev
// xvfb.
std::vector<std::string> withBuildDepends(const std::vector<std::string> &packages)
{
    std::vector<std::string> arguments = {"--build-depends"};
    arguments.insert(arguments.end(), packages.begin(), packages.end());
    return arguments;
}

class InstallMissing : public testing::TestWithParam<std::tuple<Machine, Needs>> {};

TEST_P(InstallMissing, InstallsWhatIsMissingOrSaysHow)
{
    const Machine &machine = std::get<0>(GetParam());
    const Needs &needs = std::get<1>(GetParam());
    ScriptSandbox sandbox;
    prepare(sandbox, machine);
    prepare(sandbox, needs);
    const ScriptRun run = sandbox.installMissing(withBuildDepends(kAsked));
    EXPECT_EQ(queriedPackages(sandbox.calls()), kAsked);
    // Untold counts as needed, like unmet: without dpkg-checkbuilddeps the script is to run
    // build-dep rather than assume that nothing is lacking.
    const bool buildDependencies = needs.buildDependencies != BuildDependencies::met;
    if (!machine.installs) {
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_TRUE(sandbox.calls("apt-get").empty());
        for (const std::string &part : needs.said)
            EXPECT_NE(run.output.find(part), std::string::npos) << "does not say \"" << part << "\":\n"
                                                                << run.output;
        EXPECT_NE(run.output.find(machine.cause), std::string::npos)
            << "does not say \"" << machine.cause << "\":\n"
            << run.output;
        // Checks both directions: the build-dep command is suggested when build dependencies are
        // in question, and is absent when they are met.
        EXPECT_EQ(run.output.find("apt-get build-dep") != std::string::npos, buildDependencies) << run.output;
        return;
    }
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(installedPackages(sandbox.calls()), needs.missing);
    const std::vector<Call> apt = sandbox.calls("apt-get");
    std::vector<std::string> steps;
    for (const Call &call : apt) {
        // The first argument is taken as the apt-get step, so an option placed before it would
        // show up as a wrong step.
        steps.push_back(call.arguments.at(0));
        // A package's question would otherwise wait for an answer that no one can see.
        if (steps.back() != "update") {
            EXPECT_EQ(call.frontend, "noninteractive") << steps.back();
        }
    }
    // The order counts too. With both kinds missing the steps are update, install, build-dep; with
    // no packages missing, install is left out.
    std::vector<std::string> expected = {"update"};
    if (!needs.missing.empty())
        expected.push_back("install");
    if (buildDependencies)
        expected.push_back("build-dep");
    EXPECT_EQ(steps, expected) << run.output;
    EXPECT_EQ(buildDependencyTrees(apt),
              buildDependencies ? std::vector<std::string>{sandbox.root()} : std::vector<std::string>{});
    // Counts only the sudo calls that carry apt-get, so a call that merely tries sudo out does not
    // matter. For uid 1000 with both kinds missing, three apt-get calls need three such sudo
    // calls; for root the count must be 0.
    size_t throughSudo = 0;
    for (const Call &call : sandbox.calls("sudo"))
        throughSudo += hasArgument(call, "apt-get");
    EXPECT_EQ(throughSudo, machine.throughSudo ? apt.size() : 0u);
}

INSTANTIATE_TEST_SUITE_P(Machines, InstallMissing,
                         testing::Combine(testing::ValuesIn(kMachines), testing::ValuesIn(kNeeds)),
                         [](const testing::TestParamInfo<std::tuple<Machine, Needs>> &info) {
                             // The two names together keep each case's name unique, which
                             // GoogleTest requires.
                             return machineName(std::get<0>(info.param)) + needsName(std::get<1>(info.param));
                         });

class InstallNothing : public testing::TestWithParam<Machine> {};

TEST_P(InstallNothing, DoesNothingWhenNothingIsMissing)
{
    ScriptSandbox sandbox;
    prepare(sandbox, GetParam());
    const ScriptRun run = sandbox.installMissing(withBuildDepends(kAsked));
    // Holds also for uid 1000 without sudo: the lack of rights must not matter when there is
    // nothing to install.
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(queriedPackages(sandbox.calls()), kAsked);
    EXPECT_EQ(sandbox.calls("dpkg-checkbuilddeps").size(), 1u);
    EXPECT_TRUE(sandbox.calls("apt-get").empty());
    EXPECT_TRUE(sandbox.calls("sudo").empty());
}

INSTANTIATE_TEST_SUITE_P(Machines, InstallNothing, testing::ValuesIn(kMachines),
                         [](const testing::TestParamInfo<Machine> &info) { return machineName(info.param); });

// An apt-get step that fails: install_missing returns its failure, and takes no further step.
struct Failure {
    const char *step;
    // Includes the step that fails, as its call is recorded as well.
    std::vector<std::string> stepsTaken;
};
const Failure kFailures[] = {
    {"update", {"update"}},
    {"install", {"update", "install"}},
    {"build-dep", {"update", "install", "build-dep"}},
};
void PrintTo(const Failure &failure, std::ostream *out) { *out << failure.step; }

class InstallFailure : public testing::TestWithParam<Failure> {};

TEST_P(InstallFailure, ReturnsTheFailureToItsCaller)
{
    const Failure &failure = GetParam();
    ScriptSandbox sandbox;
    // Root with packages and build dependencies both lacking, so that all three steps would be
    // reached if none failed.
    prepare(sandbox, kMachines[0]);
    prepare(sandbox, kNeeds[1]);
    sandbox.behave("apt-get", std::string("[ \"$1\" != ") + failure.step + " ] || exit 100\n");
    const ScriptRun run = sandbox.installMissing(withBuildDepends(kAsked));
    // The caller gets 1, not apt-get's own 100.
    EXPECT_EQ(run.status, 1) << run.output;
    std::vector<std::string> steps;
    for (const Call &call : sandbox.calls("apt-get"))
        steps.push_back(call.arguments.at(0));
    EXPECT_EQ(steps, failure.stepsTaken);
}

INSTANTIATE_TEST_SUITE_P(Steps, InstallFailure, testing::ValuesIn(kFailures),
                         [](const testing::TestParamInfo<Failure> &info) {
                             return rowName({{"Failing", info.param.step}});
                         });

} // namespace
