// The buffers of a window's GL drawing surface, as the system records them (the window's GLX
// visual on X, its pixel format on Windows), and the one table of what the program's must be.
#pragma once

#include <map>
#include <string>
#include <vector>

// Each field a reader of the surface can give; sizes are in bits, flags 1 or 0.
enum class SurfaceField {
    DrawsToWindow,
    UsesGl,
    Rgba, // RGBA rather than colour index
    DoubleBuffered,
    Stereo,
    Layer, // 0 for the main plane, above 0 for overlays, below for underlays
    ColourBits,
    RedBits,
    GreenBits,
    BlueBits,
    AlphaBits,
    DepthBits,
    StencilBits,
    AccumRedBits,
    AccumGreenBits,
    AccumBlueBits,
    AccumAlphaBits,
    AuxBuffers,
    SampleBuffers,
    Samples,
};

// What a reader read: every field, or none when the surface could not be read.
using SurfaceFormat = std::map<SurfaceField, int>;

// The fields where the surface differs from the request (RGBA, double buffering, a depth buffer
// and nothing else, the screen's colour sizes), one line each; also every field the table holds
// that was not read, and every one read that the table does not hold. Empty when it is as asked.
std::vector<std::string> surfaceDifferences(const SurfaceFormat &format, int screenRed, int screenGreen,
                                            int screenBlue);
