// scripts/run.sh: the program gets the script's arguments as they were given, on the display there
// is or on a virtual one that it ends with the Up key; the script ends with the program's status;
// the packages it installs.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "script_sandbox.h"

namespace {

const char kRunScript[] = "scripts/run.sh";
// What the Xvfb stand-in reports.
const char kVirtualDisplay[] = ":7";

// Arguments that word splitting, globbing or a lost "$@" would change.
const std::vector<std::string> kGeometry = {"-geometry", "320x240+10+20"};
const std::vector<std::string> kAwkward = {"two words", "", "*", "$HOME", "-"};

// The display of a row, in words: "virtual" when the script is to start its own, "given" when it has one.
std::string displayWords(const char *display) { return *display == '\0' ? "virtual" : "given"; }

// How the program behaves: on a display of the user's it ends at once; on the virtual one it ends
// once xdotool has pressed Up, unless it ends at once there too. The description says what the
// case is besides its display.
struct RunCase : DescribedCase {
    const char *display; // empty: none, so the script starts its own
    std::vector<std::string> arguments;
    int programStatus;
    int grabStatus;
    int xdotoolStatus;
    bool endsAtOnce;
    int scriptStatus;
    const char *said; // a part of what the script says of the run
    // The script's own options, before the arguments: "--" ends them, so that the program gets
    // even an argument the script would take for one of its own.
    std::vector<std::string> scriptOptions = {};
};
const RunCase kRunCases[] = {
    {"", ":42", kGeometry, 0, 0, 0, true, 0, ""},
    {"failing", ":42", kAwkward, 3, 0, 0, true, 3, ""},
    {"", "", kGeometry, 0, 0, 0, false, 0, "ended with status 0"},
    {"failing", "", kAwkward, 5, 0, 0, false, 5, "ended with status 5"},
    {"without a frame", "", kGeometry, 0, 1, 0, false, 1, "Could not save a frame"},
    {"ending before the frame", "", kGeometry, 4, 0, 0, true, 1,
     "Quobix ended with status 4 before a frame of it could be saved"},
    {"without the key", "", kGeometry, 0, 0, 1, false, 1, "xdotool could not press the Up key"},
    {"after the end of options",
     ":42",
     {"--arm", "--", "-geometry", "320x240"},
     0,
     0,
     0,
     true,
     0,
     "",
     {"--"}},
};

// The program as it runs on the virtual display: it ends, with the status asked, once xdotool has
// pressed Up; or when the script is gone, or after a minute, so that nothing outlives the test.
std::string endsOnUp(int status)
{
    return "for _ in $(seq 600); do\n"
           "  if grep -q \"^xdotool$tab.*${tab}key${tab}Up\\$\" \"$sandbox/calls.log\"; then exit " +
           std::to_string(status) +
           "; fi\n"
           "  kill -0 \"$PPID\" 2>/dev/null || exit 1\n"
           "  sleep 0.1\n"
           "done\n"
           "exit 1\n";
}

std::string exits(int status) { return "exit " + std::to_string(status) + "\n"; }

class RunScript : public testing::TestWithParam<RunCase> {};

TEST_P(RunScript, HandsOnItsArgumentsAndEndsWithTheProgramsStatus)
{
    const RunCase &row = GetParam();
    const bool onItsOwn = std::string(row.display).empty();
    ScriptSandbox sandbox;
    sandbox.behave("quobix", row.endsAtOnce ? exits(row.programStatus) : endsOnUp(row.programStatus));
    sandbox.behave("quobix-grab", ": >\"$2\"\n" + exits(row.grabStatus));
    sandbox.behave("xdotool", exits(row.xdotoolStatus));
    std::vector<std::string> arguments = row.scriptOptions;
    arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
    const ScriptRun run = sandbox.run(kRunScript, arguments, row.display);
    EXPECT_EQ(run.status, row.scriptStatus) << run.output;
    EXPECT_NE(run.output.find(row.said), std::string::npos) << "does not say \"" << row.said << "\":\n"
                                                            << run.output;

    const std::vector<Call> program = sandbox.calls("quobix");
    ASSERT_EQ(program.size(), 1u) << run.output;
    EXPECT_EQ(program[0].arguments, row.arguments);
    const std::string display = onItsOwn ? kVirtualDisplay : row.display;
    EXPECT_EQ(program[0].display, display);

    EXPECT_EQ(sandbox.calls("Xvfb").size(), onItsOwn ? 1u : 0u);
    const std::vector<Call> grab = sandbox.calls("quobix-grab");
    if (!onItsOwn || row.endsAtOnce) {
        EXPECT_TRUE(grab.empty());
        EXPECT_TRUE(sandbox.calls("xdotool").empty());
        return;
    }
    ASSERT_EQ(grab.size(), 1u) << run.output;
    EXPECT_EQ(grab[0].display, display);
    if (row.grabStatus == 0) {
        const std::string picture = optionValue(grab[0], "Quobix");
        EXPECT_NE(run.output.find("/" + picture), std::string::npos) << "does not say where the picture is:\n"
                                                                     << run.output;
    }
    for (const Call &input : sandbox.calls("xdotool"))
        EXPECT_EQ(input.display, display);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RunScript, testing::ValuesIn(kRunCases), [](const testing::TestParamInfo<RunCase> &info) {
        return rowName({{"Display", displayWords(info.param.display)}, {"", info.param.description}});
    });

// On a fresh machine every package is missing, the build dependencies too: one round of
// installing, with the virtual display's packages only when there is no display.
struct Round {
    const char *display; // empty: none, so the script starts its own
    bool virtualDisplayPackages;
};
const Round kRounds[] = {
    {"", true},
    {":42", false},
};
void PrintTo(const Round &round, std::ostream *out) { *out << displayWords(round.display); }

class RunScriptPackages : public testing::TestWithParam<Round> {};

TEST_P(RunScriptPackages, InstallsWhatIsMissingInOneRoundNamingEachOnce)
{
    const Round &round = GetParam();
    ScriptSandbox sandbox;
    sandbox.behave("dpkg-query", "printf not-installed\n");
    sandbox.unmetBuildDependencies("cmake libpng-dev");
    sandbox.behave("quobix", "exit 0\n");
    const ScriptRun run = sandbox.run(kRunScript, {}, round.display);
    int updates = 0, installs = 0;
    for (const Call &call : sandbox.calls("apt-get")) {
        updates += hasArgument(call, "update");
        installs += hasArgument(call, "install");
    }
    EXPECT_EQ(updates, 1) << run.output;
    EXPECT_EQ(installs, 1) << run.output;
    EXPECT_EQ(buildDependencyTrees(sandbox.calls()), std::vector<std::string>{sandbox.root()}) << run.output;
    const std::vector<std::string> installed = installedPackages(sandbox.calls());
    EXPECT_EQ(std::set<std::string>(installed.begin(), installed.end()).size(), installed.size());
    EXPECT_NE(std::find(installed.begin(), installed.end(), "build-essential"), installed.end());
    for (const char *package : {"xvfb", "xdotool"})
        EXPECT_EQ(std::find(installed.begin(), installed.end(), package) != installed.end(),
                  round.virtualDisplayPackages)
            << package;
}

INSTANTIATE_TEST_SUITE_P(Displays, RunScriptPackages, testing::ValuesIn(kRounds),
                         [](const testing::TestParamInfo<Round> &info) {
                             return rowName({{"Display", displayWords(info.param.display)}});
                         });

} // namespace
