// quobix-render's command line: what it refuses (status 2 and its usage line), what it accepts,
// the pictures it then makes, supersampled too, and what it cannot draw or write (status 1).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "cube_frames.h"
#include "picture.h"
#include "render_run.h"

namespace {

// Stand for the output file, and for a second one, in the tables below.
const std::string kOut = "OUT";
const std::string kLarge = "LARGE";

class RenderTool : public ::testing::Test {
protected:
    // Runs quobix-render with the arguments, kOut and kLarge replaced by the paths of the two
    // pictures in the scratch folder.
    RenderRun render(std::vector<std::string> arguments)
    {
        std::replace(arguments.begin(), arguments.end(), kOut, picture);
        std::replace(arguments.begin(), arguments.end(), kLarge, large);
        return runQuobixRender(arguments);
    }

    ScratchFolder scratch;
    const std::string picture = scratch.file("picture.png");
    const std::string large = scratch.file("large.png");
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
        // FACTOR: a whole number from 2 to 16
        {"--supersample", kOut}, {"--supersample", "1", kOut}, {"--supersample", "17", kOut},
        {"--supersample", "0", kOut}, {"--supersample", "-4", kOut}, {"--supersample", "4x", kOut},
        {"--supersample", "", kOut}, {"--supersample", "4294967300", kOut}, {"--supersample"},
        {"--supersample", "4", "--supersample", "4", kOut}, {kOut, "64", "48", "--supersample", "4"},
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
        {{"--supersample", "2", kOut, "40", "30", "7"}, 40, 30, false},
        {{"--supersample", "16", "--alpha", kOut, "1", "1"}, 1, 1, true},
        {{"--alpha", "--supersample", "8", "--fill", "90", kOut, "48", "48", "16"}, 48, 48, true},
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

// What it cannot draw: the cube shrunk by --fill, or a window of samples beyond 8192 pixels.
TEST_F(RenderTool, RequestsBeyondWhatItDrawsAreStatusOne)
{
    struct Beyond {
        std::vector<std::string> arguments;
        std::string reason;
    };
    for (const Beyond &beyond :
         {Beyond{{"--fill", "10", kOut, "64", "64"}, "larger than that share"},
          Beyond{{"--supersample", "16", kOut, "513", "64"}, "would pass 8192 pixels"},
          Beyond{{"--supersample", "2", kOut, "64", "4097"}, "would pass 8192 pixels"}}) {
        SCOPED_TRACE(joined(beyond.arguments));
        const RenderRun run = render(beyond.arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.output.find(beyond.reason), std::string::npos) << run.output;
        EXPECT_FALSE(std::filesystem::exists(picture));
    }
}

// numerator / denominator to the nearest whole number, halves up.
std::uint8_t roundedShare(int numerator, int denominator)
{
    return static_cast<std::uint8_t>((2 * numerator + denominator) / (2 * denominator));
}

// Whether a sample counts towards its pixel's colour: in RGB every one, the clear's black too; in
// RGBA the cube's alone, which are opaque where the clear is transparent black.
bool counts(const Rgb &) { return true; }
bool counts(const Rgba &sample)
{
    EXPECT_TRUE(sample == (Rgba{0, 0, 0, 0}) || sample.a == 255) << "a sample neither clear nor opaque";
    return sample.a != 0;
}
void setCoverage(Rgb *, int, int) {}
void setCoverage(Rgba *pixel, int counted, int samples) { pixel->a = roundedShare(255 * counted, samples); }

// What the pixel at x, y of a picture supersampled by factor must be, from the picture drawn that
// many times larger: the mean colour of the samples of its block that count, and in RGBA their
// share of the block as its alpha; with none, transparent black.
template <typename Pixel>
Pixel blockMean(const Picture<Pixel> &samples, int factor, int x, int y)
{
    int counted = 0, red = 0, green = 0, blue = 0;
    for (int sampleY = y * factor; sampleY < (y + 1) * factor; ++sampleY)
        for (int sampleX = x * factor; sampleX < (x + 1) * factor; ++sampleX) {
            const Pixel sample = samples.at(sampleX, sampleY);
            if (!counts(sample))
                continue;
            ++counted;
            red += sample.r;
            green += sample.g;
            blue += sample.b;
        }
    Pixel pixel{};
    if (counted > 0) {
        pixel.r = roundedShare(red, counted);
        pixel.g = roundedShare(green, counted);
        pixel.b = roundedShare(blue, counted);
    }
    setCoverage(&pixel, counted, factor * factor);
    return pixel;
}

// The samples' picture and the picture supersampled from them, RGB or RGBA: each pixel the mean of
// its block.
template <typename Pixel>
void expectBlockMeans(const std::string &samplesFile, const std::string &pictureFile, int factor)
{
    Picture<Pixel> samples, pixels;
    ASSERT_TRUE(readPng(samplesFile.c_str(), &samples));
    ASSERT_TRUE(readPng(pictureFile.c_str(), &pixels));
    ASSERT_EQ(pixels.width * factor, samples.width);
    ASSERT_EQ(pixels.height * factor, samples.height);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            ASSERT_TRUE(pixels.at(x, y) == blockMean(samples, factor, x, y)) << "at " << x << ", " << y;
}

struct SupersampleCase {
    std::vector<std::string> large, supersampled; // the samples drawn as they are, and reduced
    int factor;
    bool alpha;
};

// --supersample F is the picture drawn F times wider and higher with the same options, each F x F
// block of its samples made one pixel: exactly their mean, so the same bytes on any machine.
TEST_F(RenderTool, SupersampleIsTheMeanOfEachBlockOfSamples)
{
    // A table laid out by hand.
    // clang-format off
    const std::vector<SupersampleCase> cases = {
        {{"--alpha", kLarge, "96", "72", "16"},
         {"--alpha", "--supersample", "4", kOut, "24", "18", "16"}, 4, true},
        {{"--alpha", "--fill", "90", kLarge, "256", "256", "16"},
         {"--supersample", "8", "--alpha", "--fill", "90", kOut, "32", "32", "16"}, 8, true},
        {{"--fill", "75", "--alpha", kLarge, "90", "60", "45"},
         {"--fill", "75", "--alpha", "--supersample", "3", kOut, "30", "20", "45"}, 3, true},
        {{kLarge, "100", "80", "7"},
         {"--supersample", "5", kOut, "20", "16", "7"}, 5, false},
        {{"--fill", "90", kLarge, "80", "60", "20"},
         {"--fill", "90", "--supersample", "2", kOut, "40", "30", "20"}, 2, false},
    };
    // clang-format on
    for (const SupersampleCase &supersampled : cases) {
        SCOPED_TRACE(joined(supersampled.supersampled));
        ASSERT_EQ(render(supersampled.large).status, 0);
        ASSERT_EQ(render(supersampled.supersampled).status, 0);
        if (supersampled.alpha)
            expectBlockMeans<Rgba>(large, picture, supersampled.factor);
        else
            expectBlockMeans<Rgb>(large, picture, supersampled.factor);
    }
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
