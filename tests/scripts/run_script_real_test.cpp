// scripts/run.sh for real, with no display: from a copy of the source it builds the program, for
// the machine, with --arm for the emulated XScale, with --es on OpenGL ES 1.1 over EGL, or both,
// runs it on a real Xvfb, saves its frame and ends it with Up; the frame is the model's cube.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cube_frames.h"
#include "picture.h"
#include "process.h"
#include "row_name.h"
#include "script_paths.h"
#include "temporary.h"

namespace fs = std::filesystem;

namespace {

// The build on a busy two-core machine, then the run, which ends in seconds.
constexpr double kRunSeconds = 600.0;

// The source as a clone has it: no version control, and none of the build trees in it.
void copySource(const fs::path &from, const fs::path &to)
{
    for (const fs::directory_entry &entry : fs::directory_iterator(from)) {
        const std::string name = entry.path().filename().string();
        if (name == ".git" || name == "build" || name.rfind("build-", 0) == 0 ||
            fs::exists(entry.path() / "CMakeCache.txt"))
            continue;
        fs::copy(entry.path(), to / name, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    }
}

struct Build {
    const char *processor;
    std::vector<std::string> options; // run.sh's own
    const char *folder;               // where it builds, and saves the frame
    bool armel;                       // it needs the armel sysroot
    bool es;                          // and freeglut's source
};
const Build kBuilds[] = {
    {"the machine", {}, "build", false, false},
    {"an emulated XScale", {"--arm"}, "build-arm", true, false},
    {"the machine on OpenGL ES", {"--es"}, "build-es", false, true},
    {"an emulated XScale on OpenGL ES", {"--es", "--arm"}, "build-arm-es", true, true},
};

// The builds whose shared parts this machine has; the others are left out, as CMake leaves out
// the tests of a tree not built.
std::vector<Build> buildsHere()
{
    std::vector<Build> here;
    for (const Build &build : kBuilds)
        if ((!build.armel || *kArmelSysroot != '\0') && (!build.es || *kFreeglutCache != '\0'))
            here.push_back(build);
    return here;
}

class RunScriptForReal : public testing::TestWithParam<Build> {};

TEST_P(RunScriptForReal, ShowsTheCubeWithoutADisplay)
{
    const Build &build = GetParam();
    const ScratchFolder scratch("quobix-run");
    const fs::path source = fs::path(scratch.path()) / "source";
    fs::create_directory(source);
    copySource(kSourceDir, source);
    // Where the presets look for them.
    if (build.armel)
        fs::create_directory_symlink(kArmelSysroot, source / "build-armel-sysroot");
    if (build.es)
        fs::create_directory_symlink(kFreeglutCache, source / "build-freeglut-source");

    ProgramStart how;
    how.command = {"bash", (source / "scripts" / "run.sh").string()};
    how.command.insert(how.command.end(), build.options.begin(), build.options.end());
    // Where the suite compiles through ccache, the copy's paths are hashed relative to it, so
    // that a later run of the suite finds this one's objects.
    how.environment = {"CCACHE_BASEDIR=" + source.string()};
    Program run = startProgram(how);
    ASSERT_EQ(waitForExit(run, kRunSeconds), 0) << programOutput(run);
    const std::string picture = (source / build.folder / "quobix-frame.png").string();
    EXPECT_NE(programOutput(run).find("A frame of it is in " + picture), std::string::npos)
        << programOutput(run);

    RgbPicture saved;
    ASSERT_TRUE(readPng(picture.c_str(), &saved)) << "run.sh's picture is not an RGB PNG";
    const FrameMatch match = matchingFrame(saved);
    EXPECT_GE(match.frame, 0) << "run.sh's picture is not the model's cube; closest: " << match.closest;
}

INSTANTIATE_TEST_SUITE_P(Builds, RunScriptForReal, testing::ValuesIn(buildsHere()),
                         [](const testing::TestParamInfo<Build> &info) {
                             return rowName({{"For", info.param.processor}});
                         });

} // namespace
