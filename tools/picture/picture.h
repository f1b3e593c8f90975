// Pictures as GL reads them back, rows from the bottom up: RGB, or RGBA with GL's alpha kept; and
// PNG files of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct Rgb {
    std::uint8_t r, g, b;
    bool operator==(const Rgb &other) const { return r == other.r && g == other.g && b == other.b; }
    bool operator!=(const Rgb &other) const { return !(*this == other); }
};

struct Rgba {
    std::uint8_t r, g, b, a;
    bool operator==(const Rgba &other) const
    {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
    bool operator!=(const Rgba &other) const { return !(*this == other); }
};

static_assert(sizeof(Rgb) == 3 && sizeof(Rgba) == 4, "rows of pixels are handed to libpng as packed bytes");

constexpr Rgb kBlack = {0, 0, 0};
constexpr Rgb kRed = {255, 0, 0};
constexpr Rgb kGreen = {0, 255, 0};
constexpr Rgb kBlue = {0, 0, 255};

template <typename Pixel>
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels; // bottom row first
    const Pixel &at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};
using RgbPicture = Picture<Rgb>;
using RgbaPicture = Picture<Rgba>;

// The smallest box holding every pixel that is not black, and how many such pixels there are;
// with none, right and top are -1.
struct DrawnBounds {
    int left = 1 << 30, bottom = 1 << 30, right = -1, top = -1;
    int count = 0;
    int area() const { return (right - left + 1) * (top - bottom + 1); }
};
DrawnBounds drawnBounds(const RgbPicture &picture);

// Write the picture as an 8-bit RGB or RGBA PNG, top row first as PNG wants; false on any failure.
bool writePng(const RgbPicture &picture, const char *path);
bool writePng(const RgbaPicture &picture, const char *path);

// Read back an 8-bit RGB or RGBA PNG, such as writePng makes; false when the file is missing,
// unreadable or of the other kind (an RGBA file is not read as RGB).
bool readPng(const char *path, RgbPicture *picture);
bool readPng(const char *path, RgbaPicture *picture);
