// Pictures of the program's window, grabbed by the harness and by quobix-grab, on displays that
// keep 24 and 16 bits a pixel: the model's cube in its own colours either way.
#include <gtest/gtest.h>

#include <string>

#include "cube_frames.h"
#include "picture.h"
#include "x11_driver.h"

namespace {

const int kDepths[] = {24, 16};

TEST(Grab, ShowsTheModelsCubeInItsOwnColoursAtEachDepth)
{
    for (const int depth : kDepths) {
        SCOPED_TRACE(::testing::Message() << depth << " bits a pixel");
        std::string why;
        const std::string display = startXvfb(kScreenWidth, kScreenHeight, &why, depth);
        ASSERT_FALSE(display.empty()) << why;
        // quobix-grab started first waits for the window, then for its first frame: a window that
        // the program has not drawn yet is not its picture.
        const TemporaryFile picture("quobix-grab");
        Program grab = startProgramOn(kGrabEmulator, kGrabPath, {kTitle, picture.path()}, display);
        Program quobix = startQuobix({}, display);
        ASSERT_TRUE(endsWith(grab, 0, kBuildPace, Awaited::Run)) << "quobix-grab";
        const Window window = waitForWindow(kTitle, kBuildPace.seconds(Awaited::Window));
        ASSERT_NE(window, 0u) << kBuildPace.reached(Awaited::Window) << "; " << programOutput(quobix);
        EXPECT_TRUE(waitForFrameAtSize(window, kDefaultWindowSize, kDefaultWindowSize, kBuildPace))
            << "the harness's grab is not the model's cube";
        RgbPicture grabbed;
        ASSERT_TRUE(readPng(picture.path().c_str(), &grabbed));
        const FrameMatch match = matchingFrame(grabbed);
        EXPECT_GE(match.frame, 0) << "quobix-grab's picture is not the model's cube; closest: "
                                  << match.closest;
    }
}

} // namespace
