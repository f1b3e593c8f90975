// The checks of the program's window and of its menu's pictures that the behaviour tests and each
// build's own cases share.
#include "program_checks.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "cube_frames.h"
#include "cube_model.h"
#include "cube_outline.h"
#include "held_key.h"

namespace {

// Judges the running program by pictures grabbed from its window and by whether its process still
// runs. Where several frames are needed, drawsNewFrames paces the grabs, and it stops waiting
// early once the program has ended. An ASSERT in a void check returns from that check alone, so
// its caller carries on. The picture helpers at the end work on a picture already grabbed and
// touch no window.
constexpr int kFramesToCompare = 4;
// How far from the gesture the menu may open: its border and the toolkit's rounding.
constexpr int kMenuPlacePixels = 8;

} // namespace

void expectEndsWithZeroAfterUp(ProgramDriver &driver)
{
    ASSERT_TRUE(driver.takeKeyboard());
    // Held and not released: the press alone must end it.
    HeldKey up("Up");
    ASSERT_TRUE(up.held()) << "Up could not be held down with auto-repeat off";
    EXPECT_TRUE(endsWith(driver.program(), 0, driver.pace)) << "not ended while Up was held";
    // Looked at after the end: a key let go earlier would leave open whether the release ended the
    // program.
    EXPECT_TRUE(up.isDown()) << "Up was let go before the program ended";
}

void expectTheTurningCube(ProgramDriver &driver)
{
    // The window can be there before its first frame, and a blank picture would match no step of
    // the cube.
    ASSERT_TRUE(waitUntil(driver.seconds(Awaited::Frame), kPollSeconds,
                          [&] { return drawnBounds(driver.grab()).count > 0; }))
        << "nothing drawn; " << driver.reached(Awaited::Frame);
    std::set<int> steps;
    for (int frame = 0; frame < kFramesToCompare; ++frame) {
        SCOPED_TRACE(::testing::Message() << "frame " << frame);
        // A frame of its own each time, however slowly the build draws.
        if (frame > 0) {
            ASSERT_TRUE(drawsNewFrames(driver));
        }
        const RgbPicture picture = driver.grab();
        for (const Rgb &p : picture.pixels)
            ASSERT_TRUE(p == kBlack || cube_model::isFaceColour(p))
                << "not a colour of the cube: " << int(p.r) << "," << int(p.g) << "," << int(p.b);
        expectCubeFitsTheWindow(picture);
        const FrameMatch match = matchingFrame(picture);
        EXPECT_GE(match.frame, 0) << "the frame is not the model's cube at any step; closest: "
                                  << match.closest;
        // The set holds each step once, so four frames of a still cube leave one entry, which the
        // check after the loop refuses.
        steps.insert(match.frame);
    }
    EXPECT_GT(steps.size(), 1u) << "the cube does not turn";
    EXPECT_TRUE(drawsNewFrames(driver));
}

::testing::AssertionResult waitForFrameAtSize(Window window, int width, int height, const Pace &pace)
{
    // The frames drawn before the toolkit saw the new size may still be on screen for a moment.
    RgbPicture picture;
    // The last grab stays in picture, so a failure can tell its size. Size is compared first, and
    // only a picture of the right size is matched against the model.
    if (waitUntil(pace.seconds(Awaited::Frame), kPollSeconds, [&] {
            picture = grabWindow(window);
            return picture.width == width && picture.height == height && frameShown(picture) >= 0;
        }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "no frame of the model's cube drawn for " << width << "x" << height << "; the last picture was "
           << picture.width << "x" << picture.height << "; " << pace.reached(Awaited::Frame);
}

::testing::AssertionResult drawsNewFrames(ProgramDriver &driver, int count)
{
    Program &program = driver.program();
    // Fewer than count come back when the time runs out or the program ends.
    const int drawn = waitForPictureChanges(driver.window(), count, driver.seconds(Awaited::Frame),
                                            [&] { return !isRunning(program); });
    // Tested before the program's state, so one that ends just after its last awaited frame still
    // passes.
    if (drawn == count)
        return ::testing::AssertionSuccess();
    // The program has ended here, so a wait of 0.0 is enough to fetch its status.
    if (!isRunning(program))
        return ::testing::AssertionFailure()
               << "it ended, with status " << waitForExit(program, 0.0) << ", after " << drawn << " of "
               << count << " new frames; its output: " << driver.output();
    return ::testing::AssertionFailure()
           << "no new frame after " << drawn << " of " << count << "; " << driver.reached(Awaited::Frame);
}

void expectMenuAt(ProgramDriver &driver, Window menu, int x, int y)
{
    const Geometry m = windowGeometry(menu), g = windowGeometry(driver.window());
    // With the window at x 100 and the gesture at 50, a menu from 142 to 158 passes.
    EXPECT_NEAR(m.x, g.x + x, kMenuPlacePixels);
    EXPECT_NEAR(m.y, g.y + y, kMenuPlacePixels);
}

bool samePicture(const RgbPicture &a, const RgbPicture &b)
{
    // The sizes count as well: 2x3 and 3x2 pictures can hold the same six pixels in a row.
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

bool looksDrawn(const RgbPicture &picture)
{
    std::map<std::tuple<int, int, int>, std::size_t> pixels;
    for (const Rgb &pixel : picture.pixels)
        ++pixels[{pixel.r, pixel.g, pixel.b}];
    // For 5000 pixels this is 51. The added 1 keeps the threshold above zero in pictures of fewer
    // than 100 pixels.
    const std::size_t least = picture.pixels.size() / 100 + 1;
    std::size_t colours = 0;
    for (const auto &colour : pixels)
        colours += colour.second >= least;
    // An empty picture has no colours and so does not look drawn.
    return colours > 1;
}

std::string sketch(const RgbPicture &picture)
{
    std::ostringstream out;
    out << picture.width << "x" << picture.height << "\n";
    // Row 0 is the bottom of the picture, so the count runs down to print the top first.
    for (int y = picture.height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width; ++x) {
            const Rgb &p = picture.at(x, y);
            // A plain mean of the channels: full red alone gives 255 / 3 = 85, shown as '+'.
            const int brightness = (p.r + p.g + p.b) / 3;
            out << (brightness < 64 ? '#' : brightness < 160 ? '+' : brightness < 224 ? '.' : ' ');
        }
        out << "\n";
    }
    return out.str();
}
