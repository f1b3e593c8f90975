// The checks of the program's window that the behaviour tests and each build's own cases share.
#include "program_checks.h"

#include <gtest/gtest.h>

#include <set>

#include "cube_frames.h"
#include "cube_model.h"
#include "cube_outline.h"
#include "held_key.h"

namespace {

constexpr int kFramesToCompare = 4;
// How far from the gesture the menu may open: its border and the toolkit's rounding.
constexpr int kMenuPlacePixels = 8;

} // namespace

void expectEndsWithZeroAfterUp(ProgramDriver &driver, double seconds)
{
    ASSERT_TRUE(driver.takeKeyboard());
    // Held and not released: the press alone must end it.
    HeldKey up("Up");
    ASSERT_TRUE(up.held()) << "Up could not be held down with auto-repeat off";
    EXPECT_EQ(waitForExit(driver.program(), seconds), 0)
        << "not ended while Up was held; " << driver.output();
    EXPECT_TRUE(up.isDown()) << "Up was let go before the program ended";
}

void expectTheTurningCube(ProgramDriver &driver)
{
    ASSERT_TRUE(waitUntil(kFrameSeconds, kPollSeconds, [&] { return drawnBounds(driver.grab()).count > 0; }))
        << "nothing drawn";
    std::set<int> steps;
    for (int frame = 0; frame < kFramesToCompare; ++frame) {
        SCOPED_TRACE(::testing::Message() << "frame " << frame);
        const RgbPicture picture = driver.grab();
        for (const Rgb &p : picture.pixels)
            ASSERT_TRUE(p == kBlack || cube_model::isFaceColour(p))
                << "not a colour of the cube: " << int(p.r) << "," << int(p.g) << "," << int(p.b);
        expectCubeFitsTheWindow(picture);
        const FrameMatch match = matchingFrame(picture);
        EXPECT_GE(match.frame, 0) << "the frame is not the model's cube at any step; closest: "
                                  << match.closest;
        steps.insert(match.frame);
    }
    EXPECT_GT(steps.size(), 1u) << "the cube does not turn";
    EXPECT_TRUE(keepsChanging(driver.window()));
}

bool waitForFrameAtSize(Window window, int width, int height, double seconds)
{
    // The frames drawn before the toolkit saw the new size may still be on screen for a moment.
    return waitUntil(seconds, kPollSeconds, [&] {
        const RgbPicture picture = grabWindow(window);
        return picture.width == width && picture.height == height && matchingFrame(picture).frame >= 0;
    });
}

void expectMenuAt(ProgramDriver &driver, Window menu, int x, int y)
{
    const Geometry m = windowGeometry(menu), g = windowGeometry(driver.window());
    EXPECT_NEAR(m.x, g.x + x, kMenuPlacePixels);
    EXPECT_NEAR(m.y, g.y + y, kMenuPlacePixels);
}
