// The ES builds' window's drawing surface: the EGL config that the program made the window's
// surface with, and the surface's render buffer, as the recorder preloaded into it wrote them.
#include "x11_driver.h"

// After GoogleTest, whose headers Xlib's macros None and Bool would break.
#include <EGL/egl.h>

#include <utility>

#include "egl_record.h"

std::vector<std::string> surfaceReadingSettings() { return eglRecordSettings(); }

SurfaceKind X11Driver::surfaceKind() const { return SurfaceKind::EglConfig; }

SurfaceFormat X11Driver::surfaceFormat()
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(xConnection(), window_, &attributes))
        return {};
    const EglRecord record = eglRecordOf(window_, seconds(Awaited::Window));
    const std::pair<SurfaceField, int> sizes[] = {
        {SurfaceField::Layer, EGL_LEVEL},
        {SurfaceField::ColourBits, EGL_BUFFER_SIZE},
        {SurfaceField::RedBits, EGL_RED_SIZE},
        {SurfaceField::GreenBits, EGL_GREEN_SIZE},
        {SurfaceField::BlueBits, EGL_BLUE_SIZE},
        {SurfaceField::AlphaBits, EGL_ALPHA_SIZE},
        {SurfaceField::DepthBits, EGL_DEPTH_SIZE},
        {SurfaceField::StencilBits, EGL_STENCIL_SIZE},
        {SurfaceField::SampleBuffers, EGL_SAMPLE_BUFFERS},
        {SurfaceField::Samples, EGL_SAMPLES},
    };
    SurfaceFormat format;
    bool read = record.complete;
    const auto field = [&](const std::map<int, int> &fields, int name) {
        const auto found = fields.find(name);
        read = read && found != fields.end();
        return found == fields.end() ? 0 : found->second;
    };
    for (const auto &[surfaceField, name] : sizes)
        format[surfaceField] = field(record.config, name);
    format[SurfaceField::DrawsToWindow] = (field(record.config, EGL_SURFACE_TYPE) & EGL_WINDOW_BIT) != 0;
    format[SurfaceField::RendersEs1] = (field(record.config, EGL_RENDERABLE_TYPE) & EGL_OPENGL_ES_BIT) != 0;
    format[SurfaceField::Rgba] = field(record.config, EGL_COLOR_BUFFER_TYPE) == EGL_RGB_BUFFER;
    format[SurfaceField::WindowsVisual] = static_cast<VisualID>(field(record.config, EGL_NATIVE_VISUAL_ID)) ==
                                          XVisualIDFromVisual(attributes.visual);
    // A window surface drawn to its back buffer is double-buffered: the swap shows it.
    format[SurfaceField::DoubleBuffered] = field(record.surface, EGL_RENDER_BUFFER) == EGL_BACK_BUFFER;
    return read ? format : SurfaceFormat();
}
