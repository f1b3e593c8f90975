// An offscreen OpenGL ES 1.1 context (EGL pbuffer on Mesa, no window system) and pixel read-back.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct Rgb {
    std::uint8_t r, g, b;
    bool operator==(const Rgb &other) const { return r == other.r && g == other.g && b == other.b; }
    bool operator!=(const Rgb &other) const { return !(*this == other); }
};

constexpr Rgb kBlack = {0, 0, 0};
constexpr Rgb kRed = {255, 0, 0};
constexpr Rgb kGreen = {0, 255, 0};
constexpr Rgb kBlue = {0, 0, 255};

// Pixels row by row from the bottom row up, as glReadPixels returns them.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;
    const Rgb &at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Makes a width x height pbuffer with a depth buffer and a GLES 1 context current on it.
// Returns false, with a reason in *error, when the platform cannot provide one.
bool openOffscreenGl(int width, int height, const char **error);
void closeOffscreenGl();

Image readFrame(int width, int height);
std::array<float, 16> readMatrix(unsigned int which); // GL_PROJECTION_MATRIX, GL_MODELVIEW_MATRIX
