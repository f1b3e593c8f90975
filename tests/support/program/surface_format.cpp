// What the program's window's drawing surface must be, field by field, and its check.
#include "surface_format.h"

#include <functional>
#include <iterator>
#include <set>

namespace {

struct Expected {
    SurfaceField field;
    const char *what;
    std::function<bool(int)> holds;
    std::string wanted; // how holds reads, for a failure
};

Expected equal(SurfaceField field, const char *what, int value)
{
    return {field, what, [value](int seen) { return seen == value; }, std::to_string(value)};
}

// Asked for: RGBA, double buffering and a depth buffer. What is not asked for, it has none of;
// its colours are the screen's (the toolkit's ES build asks EGL for 8 bits each, the screen's).
std::vector<Expected> requestedBuffers(int screenRed, int screenGreen, int screenBlue)
{
    return {
        equal(SurfaceField::DrawsToWindow, "draws to a window", 1),
        equal(SurfaceField::Rgba, "RGBA, not colour index", 1),
        equal(SurfaceField::DoubleBuffered, "double-buffered", 1),
        equal(SurfaceField::Layer, "layer (0: the main plane)", 0),
        equal(SurfaceField::RedBits, "red bits", screenRed),
        equal(SurfaceField::GreenBits, "green bits", screenGreen),
        equal(SurfaceField::BlueBits, "blue bits", screenBlue),
        equal(SurfaceField::AlphaBits, "alpha bits", 0),
        equal(SurfaceField::ColourBits, "colour bits", screenRed + screenGreen + screenBlue),
        {SurfaceField::DepthBits, "depth bits", [](int seen) { return seen > 0; }, "more than 0"},
        equal(SurfaceField::StencilBits, "stencil bits", 0),
        equal(SurfaceField::SampleBuffers, "multisample buffers", 0),
        equal(SurfaceField::Samples, "samples", 0),
    };
}

// A desktop pixel format's buffers beyond those, which EGL configs do not have.
const Expected kPixelFormatOwn[] = {
    equal(SurfaceField::UsesGl, "GL draws with it", 1),
    equal(SurfaceField::Stereo, "stereo", 0),
    equal(SurfaceField::AccumRedBits, "accumulation red bits", 0),
    equal(SurfaceField::AccumGreenBits, "accumulation green bits", 0),
    equal(SurfaceField::AccumBlueBits, "accumulation blue bits", 0),
    equal(SurfaceField::AccumAlphaBits, "accumulation alpha bits", 0),
    equal(SurfaceField::AuxBuffers, "auxiliary buffers", 0),
};

// An EGL config: for the program's OpenGL ES 1.x, and of the window it draws in.
const Expected kEglConfigOwn[] = {
    equal(SurfaceField::RendersEs1, "OpenGL ES 1.x renders with it (EGL_OPENGL_ES_BIT)", 1),
    equal(SurfaceField::WindowsVisual, "made for the window's visual", 1),
};

} // namespace

std::vector<std::string> surfaceDifferences(SurfaceKind kind, const SurfaceFormat &format, int screenRed,
                                            int screenGreen, int screenBlue)
{
    std::vector<Expected> table = requestedBuffers(screenRed, screenGreen, screenBlue);
    if (kind == SurfaceKind::PixelFormat)
        table.insert(table.end(), std::begin(kPixelFormatOwn), std::end(kPixelFormatOwn));
    else
        table.insert(table.end(), std::begin(kEglConfigOwn), std::end(kEglConfigOwn));
    if (format.empty())
        return {"the drawing surface could not be read"};
    std::vector<std::string> differences;
    std::set<SurfaceField> checked;
    for (const Expected &expected : table) {
        checked.insert(expected.field);
        const auto seen = format.find(expected.field);
        if (seen == format.end())
            differences.push_back(std::string(expected.what) + ": not read");
        else if (!expected.holds(seen->second))
            differences.push_back(std::string(expected.what) + ": " + std::to_string(seen->second) +
                                  ", wanted " + expected.wanted);
    }
    for (const auto &[field, value] : format)
        if (!checked.count(field))
            differences.push_back("field " + std::to_string(static_cast<int>(field)) + " read (" +
                                  std::to_string(value) + ") but not checked");
    return differences;
}
