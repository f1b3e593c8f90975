// scripts/run.sh --arm: on a fresh machine it installs the armel build's packages with the
// machine's build packages, and on the user's display it runs the armel program, build-arm/quobix,
// through the emulator that the armel build names in build-arm/emulator, a word a line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "process.h"
#include "script_sandbox.h"
#include "source_tree.h"

namespace {

namespace fs = std::filesystem;

const char kRunScript[] = "scripts/run.sh";
const char kDisplay[] = ":42";
const char kArmelProgram[] = "build-arm/quobix";
// Arguments that word splitting or globbing would change.
const std::vector<std::string> kArguments = {"-geometry", "320x240", "two words", "*"};
constexpr int kProgramStatus = 3;
// The tools the armel build runs: its cross compiler (cmake/armel-linux-gnueabi.cmake) and the
// emulator (cmake/ArmelEmulator.cmake).
const char *const kArmelTools[] = {"arm-linux-gnueabi-g++", "qemu-arm"};

// Shell's words of the source tree's packages.sh: the packages of those of its lists named.
std::vector<std::string> listedPackages(const std::string &lists)
{
    Program shell =
        startProgram("bash", {"-c", ". \"$0/scripts/packages.sh\" && echo " + lists, kSourceDir}, "");
    EXPECT_TRUE(endsWith(shell, 0, kMachinePace, Awaited::Run));
    std::istringstream words(programOutput(shell));
    std::vector<std::string> packages;
    for (std::string word; words >> word;)
        packages.push_back(word);
    return packages;
}

// The Debian package on this machine that holds the program found on PATH under the name.
std::string packageHolding(const std::string &name)
{
    Program look = startProgram("bash", {"-c", "dpkg-query -S \"$(command -v \"$0\")\"", name}, "");
    EXPECT_TRUE(endsWith(look, 0, kMachinePace, Awaited::Run)) << name;
    const std::string found = programOutput(look);
    return found.substr(0, found.find(':'));
}

// The sandbox as the armel build leaves it: the program and the emulator are stand-ins, and
// build-arm/emulator names the emulator and its options, one with a space in it. The armel
// sysroot is unpacked by a stand-in of mmdebstrap, from apt's record of one library.
class RunScriptArm : public testing::Test {
protected:
    void SetUp() override
    {
        const fs::path root = sandbox.root();
        fs::create_directories(root / "build-arm");
        fs::create_directories(root / "emulator");
        sandbox.placeStandIn((root / kArmelProgram).string());
        sandbox.placeStandIn(emulator);
        sandbox.placeStandIn((root / "bin" / "mmdebstrap").string());
        std::ofstream(root / "build-arm" / "emulator") << emulator << "\n-cpu\npxa270\n-L\n" << sysroot << "\n";
        sandbox.behave("qemu-arm", "shift 4\nexec \"$@\"\n");
        sandbox.behave("quobix", "exit " + std::to_string(kProgramStatus) + "\n");
        sandbox.behave("apt-cache", "printf 'Package: libpng16-16\\nMulti-Arch: same\\n\\n'\n");
        sandbox.behave("mmdebstrap", "for target; do :; done\nmkdir -p \"$target/usr/lib/arm-linux-gnueabi\"\n");
    }

    ScriptRun runArm() const
    {
        std::vector<std::string> arguments = {"--arm"};
        arguments.insert(arguments.end(), kArguments.begin(), kArguments.end());
        return sandbox.run(kRunScript, arguments, kDisplay);
    }

    const ScriptSandbox sandbox;
    const std::string emulator = sandbox.root() + "/emulator/qemu-arm";
    const std::string sysroot = sandbox.root() + "/arm sysroot";
};

TEST_F(RunScriptArm, RunsTheArmelProgramThroughTheEmulatorOnTheDisplay)
{
    const ScriptRun run = runArm();
    EXPECT_EQ(run.status, kProgramStatus) << run.output;
    const std::vector<Call> emulated = sandbox.calls("qemu-arm");
    ASSERT_EQ(emulated.size(), 1u) << "not run through the emulator:\n" << run.output;
    EXPECT_EQ(emulated[0].display, kDisplay);
    const std::vector<std::string> &words = emulated[0].arguments;
    ASSERT_EQ(words.size(), 5 + kArguments.size()) << joined(words);
    EXPECT_EQ(std::vector<std::string>(words.begin(), words.begin() + 4),
              (std::vector<std::string>{"-cpu", "pxa270", "-L", sysroot}));
    const fs::path program = fs::path(sandbox.root()) / words[4];
    EXPECT_TRUE(fs::exists(program) && fs::equivalent(program, fs::path(sandbox.root()) / kArmelProgram))
        << "the emulator ran " << words[4];
    EXPECT_EQ(std::vector<std::string>(words.begin() + 5, words.end()), kArguments);

    const std::vector<Call> started = sandbox.calls("quobix");
    ASSERT_EQ(started.size(), 1u) << run.output;
    EXPECT_EQ(started[0].arguments, kArguments);
    EXPECT_TRUE(sandbox.calls("Xvfb").empty());
}

TEST_F(RunScriptArm, InstallsTheArmelPackagesWithTheBuildPackagesInOneRound)
{
    sandbox.behave("dpkg-query", "printf not-installed\n");
    sandbox.unmetBuildDependencies("cmake libpng-dev");
    const ScriptRun run = runArm();
    EXPECT_EQ(run.status, kProgramStatus) << run.output;
    const std::vector<std::string> installed = installedPackages(sandbox.calls());
    const auto isInstalled = [&](const std::string &package) {
        return std::find(installed.begin(), installed.end(), package) != installed.end();
    };
    for (const std::string &package : listedPackages("$ARMEL_PACKAGES $BUILD_PACKAGES $MESA_PACKAGES"))
        EXPECT_TRUE(isInstalled(package)) << package << " is not installed:\n" << run.output;
    // What the armel build runs comes with them.
    for (const char *tool : kArmelTools)
        EXPECT_TRUE(isInstalled(packageHolding(tool))) << tool << " (" << packageHolding(tool) << ")";
    // The user's display is there: nothing for a virtual one.
    for (const std::string &package : listedPackages("$DISPLAY_PACKAGES"))
        EXPECT_FALSE(isInstalled(package)) << package;
    int installs = 0;
    for (const Call &call : sandbox.calls("apt-get"))
        installs += hasArgument(call, "install");
    EXPECT_EQ(installs, 1) << run.output;
    EXPECT_EQ(buildDependencyTrees(sandbox.calls()), std::vector<std::string>{sandbox.root()}) << run.output;
}

} // namespace
