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
std::vector<DrawnFrame> framesDrawnOnTheEmulator(const std::string &name)
{
    ScratchFolder handedOver("quobix-frames");
    Program tests = startProgramOn(kEmulator, kEmulatedSceneTests, {"--gtest_filter=" + name},
                                   "", {std::string(kFramesFolderVariable) + "=" + handedOver.path()});
    const int status = waitForExit(tests, kEmulatedCaseSeconds);
    EXPECT_NE(status, kStillRunning) << name << " on " << kEmulatedBuildName << " had not ended after "
                                     << kEmulatedCaseSeconds << " seconds";
    EXPECT_EQ(status, 0) << name << " on " << kEmulatedBuildName << ":\n" << programOutput(tests);
    // A filter that names no case runs none, and passes.
    EXPECT_NE(programOutput(tests).find("[  PASSED  ] 1 test."), std::string::npos)
        << name << " did not run on " << kEmulatedBuildName << ":\n" << programOutput(tests);
    return readFrames(handedOver.path());
}

TEST(Scene, AfterNIdleCallsTheFrameIsTheCubeTurnedBy2nAnd3n)
{
    const std::vector<DrawnFrame> frames = framesDrawnOnTheEmulator("Scene.AfterNIdleCallsTheFrameIsTheCubeTurnedBy2nAnd3n");
    std::vector<long> drawn;
    for (const DrawnFrame &frame : frames)
        drawn.push_back(frame.n);
    ASSERT_EQ(drawn, kIdleCallsBeforeEachFrame);
    expectTheModelsFrames(frames);
}

} // namespace
