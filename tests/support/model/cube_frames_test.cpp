// Finding which frame a picture shows: the model's own pictures are found at every size, and a
// picture one pixel off is not, with that pixel named.
#include <gtest/gtest.h>

#include "cube_frames.h"
#include "cube_model.h"
#include "cube_reference.h"

namespace {

// The model's picture of frame n: the colour it sees through each pixel's centre.
RgbPicture modelPicture(long n, int width, int height)
{
    const CubePose pose = cubePoseOf(anglesOfFrame(n));
    RgbPicture picture;
    picture.width = width;
    picture.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.pixels.push_back(referenceColourAt(pose, width, height, x + 0.5, y + 0.5));
    return picture;
}

struct Shown {
    long n;
    int width, height;
    int frame; // the frame found: frames n and n + 180 look the same
};

TEST(CubeFrames, FindsTheFrameOfEachPictureWhateverSizesCameBefore)
{
    // Sizes that share a width or a height, in turn and back again.
    const Shown rows[] = {{0, 300, 300, 0}, {17, 300, 200, 17},   {200, 300, 300, 20}, {91, 200, 300, 91},
                          {33, 64, 48, 33}, {179, 300, 200, 179}, {359, 300, 300, 179}};
    for (const Shown &row : rows) {
        SCOPED_TRACE(::testing::Message() << "frame " << row.n << " at " << row.width << "x" << row.height);
        const RgbPicture picture = modelPicture(row.n, row.width, row.height);
        EXPECT_EQ(frameShown(picture), row.frame);
        EXPECT_EQ(matchingFrame(picture).frame, row.frame);
    }
}

TEST(CubeFrames, APictureOnePixelOffIsNoFrameAndTheClosestNamesThatPixel)
{
    // The middle of the front face, which fills the middle of the window before the cube turns.
    for (const Rgb &wrong : {kBlack, cube_model::faceColour(2)}) {
        RgbPicture picture = modelPicture(0, 120, 90);
        picture.pixels[45 * 120 + 60] = wrong;
        EXPECT_EQ(frameShown(picture), -1);
        const FrameMatch match = matchingFrame(picture);
        EXPECT_EQ(match.frame, -1);
        EXPECT_EQ(match.closest.mismatches, 1);
        EXPECT_EQ(match.closest.firstMismatchX, 60);
        EXPECT_EQ(match.closest.firstMismatchY, 45);
    }
}

TEST(CubeFrames, NothingDrawnIsNoFrame)
{
    EXPECT_EQ(frameShown(RgbPicture{}), -1);
    EXPECT_EQ(matchingFrame(RgbPicture{}).frame, -1);
    RgbPicture black;
    black.width = 80;
    black.height = 60;
    black.pixels.assign(80 * 60, kBlack);
    EXPECT_EQ(frameShown(black), -1);
    EXPECT_GT(matchingFrame(black).closest.mismatches, 100);
}

} // namespace
