// The Linux build's window's drawing surface: the GLX config of the window's visual, as the X
// server records it.
#include "x11_launcher.h"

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

SurfaceFormat X11Launcher::surfaceFormat()
{
    SurfaceFormat format;
    Display *display = xConnection();
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window_, &attributes))
        return format;
    // Indirect, GLX asks the server and loads no driver into the test, where the sanitizer build
    // would report what the driver leaves at exit. Only the test's own connection reads it: the
    // programs the test starts later must not inherit it.
    setenv("LIBGL_ALWAYS_INDIRECT", "1", 1);
    const GLXFBConfig config = configOfVisual(display, XVisualIDFromVisual(attributes.visual));
    int drawables = 0, renderType = 0, doubleBuffered = 0, stereo = 0;
    const std::pair<int, int *> wanted[] = {
        {GLX_DRAWABLE_TYPE, &drawables},
        {GLX_RENDER_TYPE, &renderType},
        {GLX_DOUBLEBUFFER, &doubleBuffered},
        {GLX_STEREO, &stereo},
        {GLX_LEVEL, &format.layer},
        {GLX_BUFFER_SIZE, &format.colour},
        {GLX_RED_SIZE, &format.red},
        {GLX_GREEN_SIZE, &format.green},
        {GLX_BLUE_SIZE, &format.blue},
        {GLX_ALPHA_SIZE, &format.alpha},
        {GLX_DEPTH_SIZE, &format.depth},
        {GLX_STENCIL_SIZE, &format.stencil},
        {GLX_ACCUM_RED_SIZE, &format.accumRed},
        {GLX_ACCUM_GREEN_SIZE, &format.accumGreen},
        {GLX_ACCUM_BLUE_SIZE, &format.accumBlue},
        {GLX_ACCUM_ALPHA_SIZE, &format.accumAlpha},
        {GLX_AUX_BUFFERS, &format.auxBuffers},
        {GLX_SAMPLE_BUFFERS, &format.sampleBuffers},
        {GLX_SAMPLES, &format.samples},
    };
    format.found = config != nullptr;
    for (const auto &[attribute, value] : wanted)
        format.found = format.found && glXGetFBConfigAttrib(display, config, attribute, value) == Success;
    unsetenv("LIBGL_ALWAYS_INDIRECT");
    // A GLX config is one that GL draws with.
    format.usesGl = format.found;
    format.drawsToWindow = (drawables & GLX_WINDOW_BIT) != 0;
    format.rgba = renderType == GLX_RGBA_BIT;
    format.doubleBuffered = doubleBuffered != 0;
    format.stereo = stereo != 0;
    return format;
}
