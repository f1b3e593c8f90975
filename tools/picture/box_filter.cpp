// The box filter: block sums of samples divided out with rounding to the nearest whole number.
#include "box_filter.h"

#include <cstdint>

namespace {

// A sum over a block; 16 x 16 samples of 255 x 255 stay far below its range.
using Sum = std::uint64_t;

// numerator / denominator to the nearest whole number, halves up.
std::uint8_t rounded(Sum numerator, Sum denominator)
{
    return static_cast<std::uint8_t>((2 * numerator + denominator) / (2 * denominator));
}

// Rgb counts as fully opaque: every sample weighs the same.
Sum alphaOf(const Rgb &) { return 255; }
Sum alphaOf(const Rgba &sample) { return sample.a; }

void setAlpha(Rgb *, Sum, Sum) {}
void setAlpha(Rgba *pixel, Sum alphas, Sum samples) { pixel->a = rounded(alphas, samples); }

template <typename Pixel>
Picture<Pixel> averageEachBlock(const Picture<Pixel> &samples, int factor)
{
    Picture<Pixel> reduced;
    reduced.width = samples.width / factor;
    reduced.height = samples.height / factor;
    reduced.pixels.reserve(static_cast<std::size_t>(reduced.width) * reduced.height);
    for (int y = 0; y < reduced.height; ++y)
        for (int x = 0; x < reduced.width; ++x) {
            Sum red = 0, green = 0, blue = 0, alphas = 0;
            for (int sampleY = y * factor; sampleY < (y + 1) * factor; ++sampleY)
                for (int sampleX = x * factor; sampleX < (x + 1) * factor; ++sampleX) {
                    const Pixel &sample = samples.at(sampleX, sampleY);
                    const Sum alpha = alphaOf(sample);
                    red += sample.r * alpha;
                    green += sample.g * alpha;
                    blue += sample.b * alpha;
                    alphas += alpha;
                }
            Pixel pixel{}; // nothing covered: black, and clear
            if (alphas > 0) {
                pixel.r = rounded(red, alphas);
                pixel.g = rounded(green, alphas);
                pixel.b = rounded(blue, alphas);
            }
            setAlpha(&pixel, alphas, static_cast<Sum>(factor) * factor);
            reduced.pixels.push_back(pixel);
        }
    return reduced;
}

} // namespace

RgbPicture averageBlocks(const RgbPicture &samples, int factor) { return averageEachBlock(samples, factor); }

RgbaPicture averageBlocks(const RgbaPicture &samples, int factor)
{
    return averageEachBlock(samples, factor);
}
