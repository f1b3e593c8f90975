// scripts/packages.sh's install_missing: apt-get for what is missing, through sudo unless root,
// answering no prompt; what it says when it cannot (no sudo, or no terminal for sudo's password);
// and a status returned to its caller, which goes on, also when apt-get fails.
#include <gtest/gtest.h>

#include "script_sandbox.h"

namespace {

const std::vector<std::string> kMissing = {"libglut-dev", "xvfb"};
const std::vector<std::string> kAsked = {"cmake", "libglut-dev", "xvfb"};

enum class Sudo { none, passwordless, needsPassword };

// sudo as it answers without a terminal when it needs a password.
const char kSudoWithoutTerminal[] =
    "for argument; do\n"
    "  case $argument in -n | --non-interactive) echo 'sudo: a password is required' >&2; exit 1 ;; esac\n"
    "done\n"
    "echo 'sudo: a terminal is required to read the password; either use the -S option to read from "
    "standard input or configure an askpass helper' >&2\n"
    "exit 1\n";

struct Machine : NamedCase {
    int uid;
    Sudo sudo;
    bool installs;
    bool throughSudo;
    std::vector<std::string> said; // parts of what it says when it cannot install
};
const Machine kMachines[] = {
    {"root", 0, Sudo::passwordless, true, false, {}},
    {"root_without_sudo", 0, Sudo::none, true, false, {}},
    {"user_with_sudo", 1000, Sudo::passwordless, true, true, {}},
    {"user_without_sudo",
     1000,
     Sudo::none,
     false,
     false,
     {"libglut-dev xvfb", "sudo is not installed", "apt-get install libglut-dev xvfb"}},
    {"user_without_a_terminal_for_sudo",
     1000,
     Sudo::needsPassword,
     false,
     false,
     {"libglut-dev xvfb", "from a terminal", "apt-get install libglut-dev xvfb"}},
};

void prepare(const ScriptSandbox &sandbox, const Machine &machine)
{
    sandbox.behave("id", "echo " + std::to_string(machine.uid) + "\n");
    if (machine.sudo == Sudo::none)
        sandbox.remove("sudo");
    if (machine.sudo == Sudo::needsPassword)
        sandbox.behave("sudo", kSudoWithoutTerminal);
}

class InstallMissing : public testing::TestWithParam<Machine> {};

TEST_P(InstallMissing, InstallsWhatIsMissingOrSaysHow)
{
    const Machine &machine = GetParam();
    ScriptSandbox sandbox;
    prepare(sandbox, machine);
    sandbox.missing(kMissing);
    const ScriptRun run = sandbox.installMissing(kAsked);
    EXPECT_EQ(queriedPackages(sandbox.calls()), kAsked);
    if (!machine.installs) {
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_TRUE(installedPackages(sandbox.calls()).empty());
        for (const std::string &part : machine.said)
            EXPECT_NE(run.output.find(part), std::string::npos) << "does not say \"" << part << "\":\n"
                                                                << run.output;
        return;
    }
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(installedPackages(sandbox.calls()), kMissing);
    const std::vector<Call> apt = sandbox.calls("apt-get");
    ASSERT_EQ(apt.size(), 2u) << run.output;
    EXPECT_EQ(apt[0].arguments.at(0), "update");
    EXPECT_EQ(apt[1].arguments.at(0), "install");
    // A package's question would otherwise wait for an answer that no one can see.
    EXPECT_EQ(apt[1].frontend, "noninteractive");
    int throughSudo = 0;
    for (const Call &call : sandbox.calls("sudo"))
        throughSudo += hasArgument(call, "apt-get");
    EXPECT_EQ(throughSudo, machine.throughSudo ? 2 : 0);
}

TEST_P(InstallMissing, DoesNothingWhenNothingIsMissing)
{
    ScriptSandbox sandbox;
    prepare(sandbox, GetParam());
    const ScriptRun run = sandbox.installMissing(kAsked);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(queriedPackages(sandbox.calls()), kAsked);
    EXPECT_TRUE(sandbox.calls("apt-get").empty());
    EXPECT_TRUE(sandbox.calls("sudo").empty());
}

INSTANTIATE_TEST_SUITE_P(Machines, InstallMissing, testing::ValuesIn(kMachines), rowName<Machine>);

// An apt-get step that fails: install_missing returns its failure, and takes no further step.
struct Failure : NamedCase {
    const char *step;
    std::vector<std::string> stepsTaken;
};
const Failure kFailures[] = {
    {"update", "update", {"update"}},
    {"install", "install", {"update", "install"}},
};

class InstallFailure : public testing::TestWithParam<Failure> {};

TEST_P(InstallFailure, ReturnsTheFailureToItsCaller)
{
    const Failure &failure = GetParam();
    ScriptSandbox sandbox;
    prepare(sandbox, kMachines[0]);
    sandbox.missing(kMissing);
    sandbox.behave("apt-get", std::string("[ \"$1\" != ") + failure.step + " ] || exit 100\n");
    const ScriptRun run = sandbox.installMissing(kAsked);
    EXPECT_EQ(run.status, 1) << run.output;
    std::vector<std::string> steps;
    for (const Call &call : sandbox.calls("apt-get"))
        steps.push_back(call.arguments.at(0));
    EXPECT_EQ(steps, failure.stepsTaken);
}

INSTANTIATE_TEST_SUITE_P(Steps, InstallFailure, testing::ValuesIn(kFailures), rowName<Failure>);

} // namespace
