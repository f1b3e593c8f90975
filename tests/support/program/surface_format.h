// The buffers of a window's GL drawing surface, as the system records them (the window's GLX
// visual on X, its pixel format on Windows, the EGL config of its surface on the ES builds), and
// the tables of what the program's must be.
#pragma once

#include <map>
#include <string>
#include <vector>

// Each field a reader of the surface can give; sizes are in bits, flags 1 or 0.
enum class SurfaceField {
    DrawsToWindow,
    UsesGl,
    RendersEs1,    // OpenGL ES 1.x draws with it
    WindowsVisual, // made for the window's own X visual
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

// What a reader reads, and so the table it is held to: a desktop GL pixel format (a GLX config, a
// Windows pixel format), or an EGL config with the window surface made from it.
enum class SurfaceKind { PixelFormat, EglConfig };

// The fields where the surface differs from the request (RGBA, double buffering, a depth buffer
// and nothing else, the screen's colour sizes), one line each; also every field the kind's table
// holds that was not read, and every one read that it does not hold. Empty when it is as asked.
std::vector<std::string> surfaceDifferences(SurfaceKind kind, const SurfaceFormat &format, int screenRed,
                                            int screenGreen, int screenBlue);
