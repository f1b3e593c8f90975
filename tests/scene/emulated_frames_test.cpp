// The scene cases whose frames the emulated build draws and the machine compares with the model:
// the emulated build's own scene tests run each case on the emulator, where it checks what it can
// cheaply and hands its frames over, and the model's ray casts run here at full speed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawn_frames.h"
#include "emulated_scene_tests.h"
#include "process.h"

namespace {

// Far beyond what a case takes on the emulator, on a busy machine.
constexpr double kEmulatedCaseSeconds = 600.0;

// Runs the emulated build's case Suite.Case, which must pass there, and gives the frames it drew.
void framesDrawnOnTheEmulator(const std::string &name, std::vector<DrawnFrame> *frames)
{
    ScratchFolder handedOver("quobix-frames");
    Program tests = startProgramOn(kEmulator, kEmulatedSceneTests, {"--gtest_filter=" + name}, "",
                                   {std::string(kFramesFolderVariable) + "=" + handedOver.path()});
    const int status = waitForExit(tests, kEmulatedCaseSeconds);
    const std::string output = programOutput(tests);
    if (status == kStillRunning)
        FAIL() << name << " on " << kEmulatedBuildName << " had not ended after " << kEmulatedCaseSeconds
               << " seconds:\n"
               << output;
    if (status != 0)
        FAIL() << name << " failed on " << kEmulatedBuildName << ":\n" << output;
    // A filter that names no case runs none, and passes.
    if (output.find("[  PASSED  ] 1 test.") == std::string::npos)
        FAIL() << name << " did not run on " << kEmulatedBuildName << ":\n" << output;
    *frames = readFrames(handedOver.path());
}

TEST(Scene, AfterNIdleCallsTheFrameIsTheCubeTurnedBy2nAnd3n)
{
    SCOPED_TRACE(std::string("frames drawn on ") + kEmulatedBuildName);
    std::vector<DrawnFrame> frames;
    ASSERT_NO_FATAL_FAILURE(
        framesDrawnOnTheEmulator("Scene.AfterNIdleCallsTheFrameIsTheCubeTurnedBy2nAnd3n", &frames));
    std::vector<long> drawn;
    for (const DrawnFrame &frame : frames)
        drawn.push_back(frame.n);
    ASSERT_EQ(drawn, kIdleCallsBeforeEachFrame);
    expectTheModelsFrames(frames);
}

} // namespace
