// quobix-render's command line: what it refuses (status 2 and its usage line), what it accepts,
// the pictures it then makes, and a picture it cannot write (status 1).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cube_frames.h"
#include "picture.h"
#include "render_run.h"

namespace {

// Stands for the output file in the tables below.
const std::string kOut = "OUT";

class RenderTool : public ::testing::Test {
protected:
    // Runs quobix-render with the arguments, kOut replaced by the picture's path in the scratch
    // folder.
    RenderRun render(std::vector<std::string> arguments)
    {
        std::replace(arguments.begin(), arguments.end(), kOut, picture);
        return runQuobixRender(arguments);
    }

    ScratchFolder scratch;
    const std::string picture = scratch.file("picture.png");
};

std::string joined(const std::vector<std::string> &arguments)
{
    std::string text;
    for (const std::string &argument : arguments)
        text += "[" + argument + "]";
    return text;
}

TEST_F(RenderTool, RefusesBadArgumentsWithItsUsageAndStatusTwo)
{
    // A table laid out by hand.
    // clang-format off
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--alpha"},
        {kOut, "64"}, // a width without a height
        {kOut, "64", "48", "20", "1"},
        // WIDTH and HEIGHT: whole numbers from 1 to 8192, digits alone
        {kOut, "abc", "48"}, {kOut, "64", "12abc"}, {kOut, "0", "48"}, {kOut, "64", "8193"},
        {kOut, "-64", "48"}, {kOut, "+64", "48"}, {kOut, " 64", "48"}, {kOut, "64 ", "48"},
        {kOut, "", "48"}, {kOut, "6.4", "48"}, {kOut, "0x40", "48"}, {kOut, "99999999999999999999", "48"},
        // FRAME: a whole number from 0 to 1000000
        {kOut, "64", "48", "abc"}, {kOut, "64", "48", "12abc"}, {kOut, "64", "48", "-0"},
        {kOut, "64", "48", "-1"}, {kOut, "64", "48", "99999999999"}, {kOut, "64", "48", "1000001"},
        {kOut, "64", "48", ""}, {kOut, "64", "48", "1e3"}, {kOut, "64", "48", " 1"},
        // past 2^32, which a 32-bit long, as on the handheld, would wrap to 64 and 20
        {kOut, "4294967360", "48"}, {kOut, "64", "48", "4294967316"},
        // options: known ones, once each, before the output
        {"--bogus", kOut}, {"-a", kOut}, {"--alpha", "--alpha", kOut}, {kOut, "64", "48", "--alpha"},
        {"--fill", kOut}, {"--fill", "9", kOut}, {"--fill", "101", kOut}, {"--fill", "abc", kOut},
        {"--fill", "90", "--fill", "90", kOut}, {"--fill"},
    };
    // clang-format on
    for (const std::vector<std::string> &arguments : cases) {
        SCOPED_TRACE(joined(arguments));
        const RenderRun run = render(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.output.rfind("usage: ", 0), 0u) << run.output;
        EXPECT_NE(run.output.find("OUTPUT.png [WIDTH HEIGHT [FRAME]]"), std::string::npos) << run.output;
        EXPECT_FALSE(std::filesystem::exists(picture));
    }
}

struct GoodCase {
    std::vector<std::string> arguments;
    int width, height;
    bool alpha;
};

TEST_F(RenderTool, MakesAPictureOfTheSizeAskedFor)
{
    const std::vector<GoodCase> cases = {
        {{kOut}, 300, 300, false},
        {{kOut, "64", "48"}, 64, 48, false},
        {{kOut, "1", "1", "0"}, 1, 1, false},
        {{kOut, "40", "30", "1000000"}, 40, 30, false},
        {{kOut, "032", "016", "007"}, 32, 16, false},
        {{"--alpha", kOut, "40", "30", "7"}, 40, 30, true},
        {{"--fill", "90", kOut, "48", "40", "16"}, 48, 40, false},
        {{"--alpha", "--fill", "100", kOut, "48", "48", "16"}, 48, 48, true},
        {{"--fill", "80", "--alpha", kOut, "60", "30"}, 60, 30, true},
    };
    for (const GoodCase &good : cases) {
        SCOPED_TRACE(joined(good.arguments));
        std::filesystem::remove(picture);
        const RenderRun run = render(good.arguments);
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output, "");
        // Each kind is read only from a PNG of that kind: RGB, or RGBA with --alpha.
        RgbPicture rgb;
        RgbaPicture rgba;
        ASSERT_EQ(readPng(picture.c_str(), &rgb), !good.alpha);
        ASSERT_EQ(readPng(picture.c_str(), &rgba), good.alpha);
        EXPECT_EQ(good.alpha ? rgba.width : rgb.width, good.width);
        EXPECT_EQ(good.alpha ? rgba.height : rgb.height, good.height);
    }
}

TEST_F(RenderTool, FrameIsTheNumberOfIdleSteps)
{
    for (const long frame : {0L, 1L, 16L, 359L, 1000000L}) {
        SCOPED_TRACE(frame);
        ASSERT_EQ(render({kOut, "64", "64", std::to_string(frame)}).status, 0);
        RgbPicture written;
        ASSERT_TRUE(readPng(picture.c_str(), &written));
        const FrameComparison comparison = compareWithReference(written, anglesOfFrame(frame));
        EXPECT_EQ(comparison.mismatches, 0) << comparison;
    }
}

// With --alpha the picture is the same, with GL's alpha: 0 where the clear shows, 1 on the cube.
TEST_F(RenderTool, AlphaIsTransparentExactlyWhereNothingIsDrawn)
{
    const std::string opaque = scratch.file("opaque.png");
    ASSERT_EQ(runQuobixRender({opaque, "96", "80", "16"}).status, 0);
    ASSERT_EQ(render({"--alpha", kOut, "96", "80", "16"}).status, 0);
    RgbPicture rgb;
    RgbaPicture rgba;
    ASSERT_TRUE(readPng(opaque.c_str(), &rgb));
    ASSERT_TRUE(readPng(picture.c_str(), &rgba));
    ASSERT_EQ(rgba.pixels.size(), rgb.pixels.size());
    int transparent = 0;
    for (std::size_t i = 0; i < rgb.pixels.size(); ++i) {
        const Rgb colour = rgb.pixels[i];
        const std::uint8_t alpha = colour == kBlack ? 0 : 255;
        ASSERT_EQ(rgba.pixels[i], (Rgba{colour.r, colour.g, colour.b, alpha})) << "pixel " << i;
        transparent += alpha == 0;
    }
    EXPECT_GT(transparent, 0);
    EXPECT_LT(transparent, static_cast<int>(rgb.pixels.size()));
}

// --fill: the cube's drawn box spans about that share of the picture's smaller side, in its middle.
TEST_F(RenderTool, FillCentresTheCubeAndScalesIt)
{
    struct FillCase {
        int percent, width, height, frame;
    };
    for (const FillCase fill :
         {FillCase{90, 120, 100, 16}, FillCase{75, 120, 80, 20}, FillCase{100, 64, 64, 45}}) {
        SCOPED_TRACE(fill.percent);
        ASSERT_EQ(render({"--fill", std::to_string(fill.percent), kOut, std::to_string(fill.width),
                          std::to_string(fill.height), std::to_string(fill.frame)})
                      .status,
                  0);
        RgbPicture written;
        ASSERT_TRUE(readPng(picture.c_str(), &written));
        const DrawnBounds box = drawnBounds(written);
        const int extent = std::max(box.right - box.left, box.top - box.bottom) + 1;
        EXPECT_NEAR(extent, fill.percent * std::min(fill.width, fill.height) / 100.0, 2.0);
        EXPECT_LE(std::abs(box.left - (fill.width - 1 - box.right)), 1);
        EXPECT_LE(std::abs(box.bottom - (fill.height - 1 - box.top)), 1);
    }
}

TEST_F(RenderTool, FillThatWouldShrinkTheCubeFails)
{
    const RenderRun run = render({"--fill", "10", kOut, "64", "64"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("larger than"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(picture));
}

TEST_F(RenderTool, AnOutputItCannotWriteIsStatusOne)
{
    for (const std::string &output : {scratch.file("no-such-folder/picture.png"), scratch.path()}) {
        for (const std::vector<std::string> &options : {std::vector<std::string>{}, {"--alpha"}}) {
            SCOPED_TRACE(output + joined(options));
            std::vector<std::string> arguments = options;
            arguments.insert(arguments.end(), {output, "32", "32"});
            const RenderRun run = runQuobixRender(arguments);
            EXPECT_EQ(run.status, 1);
            EXPECT_NE(run.output.find("cannot write the picture: " + output), std::string::npos)
                << run.output;
        }
    }
}

} // namespace
