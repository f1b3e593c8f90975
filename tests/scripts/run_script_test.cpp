// scripts/run.sh: the program gets the script's arguments as they were given, on the display there
// is or on a virtual one that it ends with the Up key; the script ends with the program's status;
// the preset it builds for each of its options, and the emulator that armel trees name; the
// packages it installs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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
    // The grabber then finds no window, and fails.
    {"ending before the frame", "", kGeometry, 4, 1, 0, true, 1,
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

// The program notes its process first; a grabber, as the real one would, finds its window only
// once it runs, and finds none of a program that ends at once until it has ended: the script is
// then sure to see it ended.
const char kNotesItself[] = "echo $$ >\"$sandbox/quobix.pid\"\n";
const char kGrabsOnceTheProgramRuns[] = "until [ -s \"$sandbox/quobix.pid\" ]; do sleep 0.05; done\n"
                                        "read -r pid <\"$sandbox/quobix.pid\"\n";
const char kWaitsUntilTheProgramHasEnded[] = "while [ -d \"/proc/$pid\" ] && ! grep -q '^State:.*Z' "
                                             "\"/proc/$pid/status\" 2>/dev/null; do sleep 0.05; done\n";

class RunScript : public testing::TestWithParam<RunCase> {};

TEST_P(RunScript, HandsOnItsArgumentsAndEndsWithTheProgramsStatus)
{
    const RunCase &row = GetParam();
    const bool onItsOwn = std::string(row.display).empty();
    ScriptSandbox sandbox;
    sandbox.behave("quobix",
                   kNotesItself + (row.endsAtOnce ? exits(row.programStatus) : endsOnUp(row.programStatus)));
    sandbox.behave("quobix-grab", kGrabsOnceTheProgramRuns +
                                      std::string(row.endsAtOnce ? kWaitsUntilTheProgramHasEnded : "") +
                                      ": >\"$2\"\n" + exits(row.grabStatus));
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
    if (!onItsOwn) {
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
    } else {
        // Without a frame it stops there: no key is pressed.
        EXPECT_TRUE(sandbox.calls("xdotool").empty());
    }
    for (const Call &input : sandbox.calls("xdotool"))
        EXPECT_EQ(input.display, display);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RunScript, testing::ValuesIn(kRunCases), [](const testing::TestParamInfo<RunCase> &info) {
        return rowName({{"Display", displayWords(info.param.display)}, {"", info.param.description}});
    });

// The build each of the script's options makes, and where its program runs. Without a display
// the frame is saved by the grabber of the machine's own tree.
struct BuildCase : DescribedCase {
    std::vector<std::string> options;
    const char *display; // empty: none, so the script starts its own
    const char *folder;  // the program's build tree
    bool emulated;       // the program runs on the emulated XScale, through the tree's emulator file
    std::vector<std::string> steps;
    std::vector<std::string> packageLists; // installed besides those of every run
    const char *said;                      // where the script says the program ran
};
const char kGrabberSteps[] = "cmake --preset linux -DBUILD_TESTING=OFF";
const char kSysroot[] = "armel-sysroot.sh build-armel-sysroot";
const BuildCase kBuildCases[] = {
    {"the machine",
     {},
     "",
     "build",
     false,
     {kGrabberSteps, "cmake --build --preset linux --target quobix quobix-grab"},
     {},
     "on a virtual display and ended"},
    {"armel",
     {"--arm"},
     "",
     "build-arm",
     true,
     {kSysroot, kGrabberSteps, "cmake --build --preset linux --target quobix-grab",
      "cmake --preset armel -DBUILD_TESTING=OFF", "cmake --build --preset armel --target quobix"},
     {"ARMEL_PACKAGES"},
     "on a virtual display, on an emulated XScale PXA270 and ended"},
    {"OpenGL ES",
     {"--es"},
     "",
     "build-es",
     false,
     {kGrabberSteps, "cmake --build --preset linux --target quobix-grab",
      "cmake --preset es -DBUILD_TESTING=OFF", "cmake --build --preset es --target quobix"},
     {"FREEGLUT_SOURCE_PACKAGES"},
     "on a virtual display, on OpenGL ES 1.1 over EGL and ended"},
    {"OpenGL ES on armel",
     {"--es", "--arm"},
     "",
     "build-arm-es",
     true,
     {kSysroot, kGrabberSteps, "cmake --build --preset linux --target quobix-grab",
      "cmake --preset arm-es -DBUILD_TESTING=OFF", "cmake --build --preset arm-es --target quobix"},
     {"FREEGLUT_SOURCE_PACKAGES", "ARMEL_PACKAGES"},
     "on a virtual display, on OpenGL ES 1.1 over EGL, on an emulated XScale PXA270 and ended"},
    {"OpenGL ES on a display",
     {"--es"},
     ":42",
     "build-es",
     false,
     {"cmake --preset es -DBUILD_TESTING=OFF", "cmake --build --preset es --target quobix"},
     {"FREEGLUT_SOURCE_PACKAGES"},
     ""},
    {"armel with OpenGL ES on a display",
     {"--arm", "--es", "--"},
     ":42",
     "build-arm-es",
     true,
     {kSysroot, "cmake --preset arm-es -DBUILD_TESTING=OFF", "cmake --build --preset arm-es --target quobix"},
     {"FREEGLUT_SOURCE_PACKAGES", "ARMEL_PACKAGES"},
     ""},
};

class RunScriptBuild : public testing::TestWithParam<BuildCase> {};

TEST_P(RunScriptBuild, RunsTheProgramOfThePresetItBuilds)
{
    const BuildCase &row = GetParam();
    const bool onItsOwn = std::string(row.display).empty();
    ScriptSandbox sandbox;
    sandbox.behave("dpkg-query", "printf not-installed\n");
    // Configuring a tree for armel writes the command that runs its programs, as CMake does; the
    // emulator passes its own options by and runs the program.
    sandbox.behave("cmake",
                   "case \"$1 $2\" in\n"
                   "'--preset armel') tree=build-arm ;;\n"
                   "'--preset arm-es') tree=build-arm-es ;;\n"
                   "*) exit 0 ;;\n"
                   "esac\n"
                   "printf '%s\\n' \"$sandbox/bin/qemu-arm\" -cpu pxa270 -L \"$sandbox/build-armel-sysroot\" "
                   ">\"$sandbox/$tree/emulator\"\n");
    sandbox.behave("qemu-arm", "shift 4\nexec \"$@\"\n");
    sandbox.behave("quobix",
                   "printf '%s\\n' \"$0\" >>\"$sandbox/programs\"\n" + (onItsOwn ? endsOnUp(0) : exits(0)));
    const ScriptRun run = sandbox.run(kRunScript, row.options, row.display);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(row.said), std::string::npos) << "does not say \"" << row.said << "\":\n"
                                                            << run.output;
    expectSteps(sandbox.callsOf({"armel-sysroot.sh", "cmake"}), row.steps);
    std::vector<std::string> lists = {"BUILD_PACKAGES", "MESA_PACKAGES"};
    if (onItsOwn)
        lists.push_back("DISPLAY_PACKAGES");
    lists.insert(lists.end(), row.packageLists.begin(), row.packageLists.end());
    std::set<std::string> expected;
    for (const std::string &list : lists)
        for (const std::string &package : sandbox.packageList(list))
            expected.insert(package);
    const std::vector<std::string> installed = installedPackages(sandbox.calls());
    EXPECT_EQ(std::set<std::string>(installed.begin(), installed.end()), expected);

    const std::filesystem::path root = sandbox.root();
    const std::string programs = readFile(root / "programs");
    ASSERT_FALSE(programs.empty()) << run.output;
    EXPECT_TRUE(std::filesystem::equivalent(root / programs.substr(0, programs.find('\n')),
                                            root / row.folder / "quobix"))
        << "ran " << programs;
    const std::vector<Call> emulated = sandbox.calls("qemu-arm");
    EXPECT_EQ(emulated.size(), row.emulated ? 1u : 0u) << run.output;
    EXPECT_EQ(sandbox.calls("quobix-grab").size(), onItsOwn ? 1u : 0u) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Options, RunScriptBuild, testing::ValuesIn(kBuildCases), rowName<BuildCase>);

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
