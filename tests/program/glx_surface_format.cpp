// The Linux build's window's drawing surface: the GLX config of the window's visual, as the X
// server records it.
#include "x11_driver.h"

// After GoogleTest, whose headers Xlib's macros None and Bool would break.
#include <GL/glx.h>

#include <cstdlib>
#include <utility>

namespace {

// The config whose visual the window has; nullptr when none has it.
GLXFBConfig configOfVisual(Display *display, VisualID visual)
{
    int count = 0;
    GLXFBConfig *configs = glXGetFBConfigs(display, DefaultScreen(display), &count);
    GLXFBConfig found = nullptr;
    for (int i = 0; i < count && found == nullptr; ++i) {
        int id = 0;
        if (glXGetFBConfigAttrib(display, configs[i], GLX_VISUAL_ID, &id) == Success &&
            static_cast<VisualID>(id) == visual)
            found = configs[i];
    }
    if (configs != nullptr)
        XFree(configs);
    return found;
}

} // namespace

// The server knows every window's visual.
std::vector<std::string> surfaceReadingSettings() { return {}; }

SurfaceKind X11Driver::surfaceKind() const { return SurfaceKind::PixelFormat; }

SurfaceFormat X11Driver::surfaceFormat()
{
    Display *display = xConnection();
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window_, &attributes))
        return {};
    // Indirect, GLX asks the server and loads no driver into the test, where the sanitizer build
    // would report what the driver leaves at exit. Only the test's own connection reads it: the
    // programs the test starts later must not inherit it.
    setenv("LIBGL_ALWAYS_INDIRECT", "1", 1);
    const GLXFBConfig config = configOfVisual(display, XVisualIDFromVisual(attributes.visual));
    const std::pair<SurfaceField, int> sizes[] = {
        {SurfaceField::Layer, GLX_LEVEL},
        {SurfaceField::ColourBits, GLX_BUFFER_SIZE},
        {SurfaceField::RedBits, GLX_RED_SIZE},
        {SurfaceField::GreenBits, GLX_GREEN_SIZE},
        {SurfaceField::BlueBits, GLX_BLUE_SIZE},
        {SurfaceField::AlphaBits, GLX_ALPHA_SIZE},
        {SurfaceField::DepthBits, GLX_DEPTH_SIZE},
        {SurfaceField::StencilBits, GLX_STENCIL_SIZE},
        {SurfaceField::AccumRedBits, GLX_ACCUM_RED_SIZE},
        {SurfaceField::AccumGreenBits, GLX_ACCUM_GREEN_SIZE},
        {SurfaceField::AccumBlueBits, GLX_ACCUM_BLUE_SIZE},
        {SurfaceField::AccumAlphaBits, GLX_ACCUM_ALPHA_SIZE},
        {SurfaceField::AuxBuffers, GLX_AUX_BUFFERS},
        {SurfaceField::SampleBuffers, GLX_SAMPLE_BUFFERS},
        {SurfaceField::Samples, GLX_SAMPLES},
        {SurfaceField::DoubleBuffered, GLX_DOUBLEBUFFER},
        {SurfaceField::Stereo, GLX_STEREO},
    };
    SurfaceFormat format;
    bool read = config != nullptr;
    const auto attribute = [&](int name) {
        int value = 0;
        read = read && glXGetFBConfigAttrib(display, config, name, &value) == Success;
        return value;
    };
    for (const auto &[field, name] : sizes)
        format[field] = attribute(name);
    format[SurfaceField::DrawsToWindow] = (attribute(GLX_DRAWABLE_TYPE) & GLX_WINDOW_BIT) != 0;
    format[SurfaceField::Rgba] = attribute(GLX_RENDER_TYPE) == GLX_RGBA_BIT;
    // A GLX config is one that GL draws with.
    format[SurfaceField::UsesGl] = 1;
    format[SurfaceField::DoubleBuffered] = format[SurfaceField::DoubleBuffered] != 0;
    format[SurfaceField::Stereo] = format[SurfaceField::Stereo] != 0;
    unsetenv("LIBGL_ALWAYS_INDIRECT");
    return read ? format : SurfaceFormat();
}
