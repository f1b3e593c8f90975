// EGL set-up for offscreen GLES 1.1 rendering: a pbuffer on Mesa's software device (llvmpipe).
#include "offscreen_gl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES/gl.h>

#include <cstdio>
#include <cstring>

namespace {

// What openOffscreenGl builds and closeOffscreenGl takes down, one set for the process. The
// surface and context go at each close, while the display, once initialized, is kept for the next
// opening.
EGLDisplay display = EGL_NO_DISPLAY;
EGLSurface surface = EGL_NO_SURFACE;
EGLContext context = EGL_NO_CONTEXT;

constexpr EGLint kMaxDevices = 16;
constexpr const char *kSoftwareRenderer = "llvmpipe";

// A null text, which EGL and GL queries give on failure, counts as not containing the part.
bool contains(const char *text, const char *part)
{
    return text != nullptr && std::strstr(text, part) != nullptr;
}

// Mesa's software device, picked out of the enumerated ones. The pictures the tests expect to the
// pixel, and the committed ones, are llvmpipe's: Mesa's default platforms would take a GPU's
// render node where the machine has one, and a GPU rasterizes edges its own way.
EGLDisplay softwareDisplay()
{
    // Without a display this asks for the client extensions, those usable before any display
    // exists. They are checked first because eglGetProcAddress may give a non-null pointer even
    // for a function that is not supported.
    const char *clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!contains(clientExtensions, "EGL_EXT_device_enumeration") ||
        !contains(clientExtensions, "EGL_EXT_platform_device"))
        return EGL_NO_DISPLAY;
    auto queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
    auto queryDeviceString =
        reinterpret_cast<PFNEGLQUERYDEVICESTRINGEXTPROC>(eglGetProcAddress("eglQueryDeviceStringEXT"));
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (queryDevices == nullptr || queryDeviceString == nullptr || getPlatformDisplay == nullptr)
        return EGL_NO_DISPLAY;
    // At most kMaxDevices devices are listed, so a software device beyond the sixteenth would not
    // be found.
    EGLDeviceEXT devices[kMaxDevices];
    EGLint deviceCount = 0;
    if (!queryDevices(kMaxDevices, devices, &deviceCount))
        return EGL_NO_DISPLAY;
    for (EGLint i = 0; i < deviceCount; ++i)
        if (contains(queryDeviceString(devices[i], EGL_EXTENSIONS), "EGL_MESA_device_software"))
            return getPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, devices[i], nullptr);
    return EGL_NO_DISPLAY;
}

// Ends a failed opening: hands the reason on if the caller wants it, releases whatever was already
// made, and gives false to return directly. Only the pointer is stored, so reason must outlive the
// call, as literals and static buffers do.
bool fail(const char **error, const char *reason)
{
    if (error != nullptr)
        *error = reason;
    closeOffscreenGl();
    return false;
}

} // namespace

// Makes a width by height pbuffer and an OpenGL ES 1 context current on the calling thread. On
// failure no surface or context is left, and error, if not null, points to the reason.
bool openOffscreenGl(int width, int height, const char **error)
{
    // A second opening, say at another size, replaces the first surface and context instead of
    // leaking them.
    closeOffscreenGl();
    // The display stays initialized for the whole process: terminating it unloads Mesa's
    // driver, which leaves a few of the driver's own allocations behind each time.
    if (display == EGL_NO_DISPLAY) {
        display = softwareDisplay();
        if (display == EGL_NO_DISPLAY)
            return fail(error, "no EGL display on Mesa's software device (EGL_MESA_device_software)");
        if (!eglInitialize(display, nullptr, nullptr)) {
            // Forgetting the display makes the next opening look for it afresh, and keeps
            // closeOffscreenGl, called by fail, from using one that was never initialized.
            display = EGL_NO_DISPLAY;
            return fail(error, "eglInitialize failed");
        }
    }

    // The sizes are minimums, so the config chosen may have more than 16 depth bits.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_DEPTH_SIZE,
                                       16,
                                       EGL_NONE};
    EGLConfig config;
    EGLint configCount = 0;
    // Finding no match is no error to EGL: it succeeds with a count of 0, so the count is checked
    // as well.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configCount) || configCount < 1)
        return fail(error, "no pbuffer config for OpenGL ES 1 with a depth buffer");

    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (surface == EGL_NO_SURFACE)
        return fail(error, "eglCreatePbufferSurface failed");

    // eglCreateContext makes a context for the API bound at that moment, so the binding has to
    // come first.
    if (!eglBindAPI(EGL_OPENGL_ES_API))
        return fail(error, "eglBindAPI(EGL_OPENGL_ES_API) failed");
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 1, EGL_NONE};
    context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT)
        return fail(error, "eglCreateContext for OpenGL ES 1 failed");
    if (!eglMakeCurrent(display, surface, surface, context))
        return fail(error, "eglMakeCurrent failed");
    // The software device could still run softpipe (GALLIUM_DRIVER), which draws its own pixels.
    const char *renderer = reinterpret_cast<const char *>(glGetString(GL_RENDERER));
    if (!contains(renderer, kSoftwareRenderer)) {
        // Static because the caller reads it after this function returns; a later mismatch
        // overwrites it. The renderer's name is copied in before fail destroys the context it came
        // from.
        static char reason[256];
        std::snprintf(reason, sizeof reason, "the renderer is %s, not Mesa's %s",
                      renderer != nullptr ? renderer : "unknown", kSoftwareRenderer);
        return fail(error, reason);
    }
    return true;
}

// Can be called at any time, also twice or after a partial opening: handles that were never made
// are skipped.
void closeOffscreenGl()
{
    if (display == EGL_NO_DISPLAY)
        return;
    // EGL puts off destroying a context or surface while it is current, so both are released
    // first.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context != EGL_NO_CONTEXT)
        eglDestroyContext(display, context);
    if (surface != EGL_NO_SURFACE)
        eglDestroySurface(display, surface);
    surface = EGL_NO_SURFACE;
    context = EGL_NO_CONTEXT;
}

// Needs the context current and a size within the surface. Rows come bottom first: in a frame 3
// wide and 2 high, pixels[0] is the bottom left and pixels[3] the left of the row above.
RgbaPicture readRgbaFrame(int width, int height)
{
    RgbaPicture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(static_cast<std::size_t>(width) * height);
    // Rows follow one another without padding, as the vector of width * height pixels expects.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
    return picture;
}

// Reads RGBA and drops the alpha, because RGBA bytes are the one format that OpenGL ES 1.1 lets
// every implementation read back.
RgbPicture readFrame(int width, int height)
{
    const RgbaPicture rgba = readRgbaFrame(width, height);
    RgbPicture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.reserve(rgba.pixels.size());
    for (const Rgba &pixel : rgba.pixels)
        picture.pixels.push_back({pixel.r, pixel.g, pixel.b});
    return picture;
}
