// quobix-render: draws one frame of the cube offscreen through OpenGL ES 1.1 and saves it as a PNG.
// --alpha keeps GL's alpha in an RGBA PNG, so the background the scene clears stays clear; --fill
// shows the middle of a larger window, in which the cube spans the given share of the picture;
// --supersample draws it all that many times larger and averages each block of samples to a pixel,
// so that edges are smooth.
#include <EGL/egl.h>
#include <GLES/gl.h>
#include <GLES/glext.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "box_filter.h"
#include "offscreen_gl.h"
#include "picture.h"
#include "scene_frame.h"

namespace {

constexpr const char *kUsage =
    "usage: %s [--alpha] [--fill PERCENT] [--supersample FACTOR] OUTPUT.png [WIDTH HEIGHT [FRAME]]"
    " (WIDTH and HEIGHT 1 to 8192, 300 when left out; FRAME 0 to 1000000 idle steps; PERCENT 10 to 100;"
    " FACTOR 2 to 16)\n";
constexpr int kDefaultSize = 300;
constexpr long kMaxSize = 8192;
// Every 360 steps the cube is back where it started, so larger frames add nothing.
constexpr long kMaxFrame = 1000000;
constexpr long kMinFill = 10, kMaxFill = 100;
// 16 x 16 samples a pixel give every level of alpha that 8 bits can hold.
constexpr long kMinSupersample = 2, kMaxSupersample = 16;

struct Request {
    const char *output = nullptr;
    bool alpha = false;
    long fill = 0;        // 0: the window as it is
    long supersample = 1; // 1: one sample a pixel
    long width = kDefaultSize, height = kDefaultSize, frame = 0;
};

// A decimal number from low to high written with digits alone: no sign, space or other character.
bool parseNumber(const char *text, long low, long high, long *value)
{
    long number = 0;
    for (const char *digit = text; *digit != '\0'; ++digit) {
        if (*digit < '0' || *digit > '9')
            return false;
        number = number * 10 + (*digit - '0');
        if (number > high) // before it could overflow
            return false;
    }
    if (*text == '\0' || number < low)
        return false;
    *value = number;
    return true;
}

// [--alpha] [--fill PERCENT] [--supersample FACTOR] OUTPUT [WIDTH HEIGHT [FRAME]], the options in
// any order; false for anything else.
bool parseArguments(int argc, char **argv, Request *request)
{
    int next = 1;
    while (next < argc && argv[next][0] == '-') {
        const char *option = argv[next++];
        if (std::strcmp(option, "--alpha") == 0 && !request->alpha) {
            request->alpha = true;
        } else if (std::strcmp(option, "--fill") == 0 && request->fill == 0) {
            if (!(next < argc && parseNumber(argv[next++], kMinFill, kMaxFill, &request->fill)))
                return false;
        } else if (std::strcmp(option, "--supersample") == 0 && request->supersample == 1) {
            if (!(next < argc &&
                  parseNumber(argv[next++], kMinSupersample, kMaxSupersample, &request->supersample)))
                return false;
        } else {
            return false;
        }
    }
    const int left = argc - next;
    if (left != 1 && left != 3 && left != 4)
        return false;
    request->output = argv[next];
    if (left >= 3 && !(parseNumber(argv[next + 1], 1, kMaxSize, &request->width) &&
                       parseNumber(argv[next + 2], 1, kMaxSize, &request->height)))
        return false;
    return left < 4 || parseNumber(argv[next + 3], 0, kMaxFrame, &request->frame);
}

template <typename Function>
Function glFunction(const char *name)
{
    return reinterpret_cast<Function>(eglGetProcAddress(name));
}

// The pbuffer keeps no alpha, like the program's window; a framebuffer object with an RGBA colour
// buffer and a depth buffer of its own keeps GL's. Drawing goes there once this returns true.
bool drawIntoRgbaFramebuffer(int width, int height)
{
    const char *extensions = reinterpret_cast<const char *>(glGetString(GL_EXTENSIONS));
    if (extensions == nullptr || std::strstr(extensions, "GL_OES_framebuffer_object") == nullptr ||
        std::strstr(extensions, "GL_OES_rgb8_rgba8") == nullptr)
        return false;
    const auto genFramebuffers = glFunction<PFNGLGENFRAMEBUFFERSOESPROC>("glGenFramebuffersOES");
    const auto bindFramebuffer = glFunction<PFNGLBINDFRAMEBUFFEROESPROC>("glBindFramebufferOES");
    const auto genRenderbuffers = glFunction<PFNGLGENRENDERBUFFERSOESPROC>("glGenRenderbuffersOES");
    const auto bindRenderbuffer = glFunction<PFNGLBINDRENDERBUFFEROESPROC>("glBindRenderbufferOES");
    const auto storage = glFunction<PFNGLRENDERBUFFERSTORAGEOESPROC>("glRenderbufferStorageOES");
    const auto attach = glFunction<PFNGLFRAMEBUFFERRENDERBUFFEROESPROC>("glFramebufferRenderbufferOES");
    const auto status = glFunction<PFNGLCHECKFRAMEBUFFERSTATUSOESPROC>("glCheckFramebufferStatusOES");
    if (!genFramebuffers || !bindFramebuffer || !genRenderbuffers || !bindRenderbuffer || !storage ||
        !attach || !status)
        return false;
    // All of it goes with the context.
    GLuint framebuffer = 0, renderbuffers[2] = {};
    genFramebuffers(1, &framebuffer);
    bindFramebuffer(GL_FRAMEBUFFER_OES, framebuffer);
    genRenderbuffers(2, renderbuffers);
    const GLenum formats[2] = {GL_RGBA8_OES, GL_DEPTH_COMPONENT16_OES};
    const GLenum attachments[2] = {GL_COLOR_ATTACHMENT0_OES, GL_DEPTH_ATTACHMENT_OES};
    for (int i = 0; i < 2; ++i) {
        bindRenderbuffer(GL_RENDERBUFFER_OES, renderbuffers[i]);
        storage(GL_RENDERBUFFER_OES, formats[i], width, height);
        attach(GL_FRAMEBUFFER_OES, attachments[i], GL_RENDERBUFFER_OES, renderbuffers[i]);
    }
    return status(GL_FRAMEBUFFER_OES) == GL_FRAMEBUFFER_COMPLETE_OES;
}

// Draws the frame in a fresh width x height context, as the program would in a window that size,
// and leaves the context current to be read; false, with a reason, when there is none.
bool drawFrame(int width, int height, long frame, bool alpha, const char **error)
{
    if (!openOffscreenGl(width, height, error))
        return false;
    if (alpha && !drawIntoRgbaFramebuffer(width, height)) {
        *error = "no RGBA framebuffer object";
        return false;
    }
    drawSceneFrame(width, height, frame);
    return true;
}

template <typename Pixel>
Picture<Pixel> cut(const Picture<Pixel> &whole, int left, int bottom, int width, int height)
{
    Picture<Pixel> part;
    part.width = width;
    part.height = height;
    for (int y = bottom; y < bottom + height; ++y) {
        const auto row = whole.pixels.begin() + static_cast<std::ptrdiff_t>(y) * whole.width + left;
        part.pixels.insert(part.pixels.end(), row, row + width);
    }
    return part;
}

// With --fill, the larger window in which the cube spans the share asked for of the picture. The
// cube's size in pixels follows the window's height, so one trial frame gives the scale.
bool enlargeWindow(const Request &request, int *width, int *height, const char **error)
{
    if (!drawFrame(*width, *height, request.frame, false, error))
        return false;
    const DrawnBounds trial = drawnBounds(readFrame(*width, *height));
    if (trial.count == 0) {
        *error = "the cube is not in the picture";
        return false;
    }
    const int extent = std::max(trial.right - trial.left, trial.top - trial.bottom) + 1;
    const double scale = request.fill / 100.0 * std::min(*width, *height) / extent;
    if (scale < 1.0) {
        *error = "the window already shows the cube larger than that share of the picture";
        return false;
    }
    const long largerWidth = std::lround(*width * scale), largerHeight = std::lround(*height * scale);
    if (largerWidth > kMaxSize || largerHeight > kMaxSize) {
        *error = "the larger window would pass 8192 pixels";
        return false;
    }
    *width = static_cast<int>(largerWidth);
    *height = static_cast<int>(largerHeight);
    return true;
}

// The picture of the samples, with its alpha or without, reduced to the size asked for.
template <typename Pixel>
bool writeAveraged(const Picture<Pixel> &samples, long factor, const char *path)
{
    return writePng(factor == 1 ? samples : averageBlocks(samples, static_cast<int>(factor)), path);
}

bool render(const Request &request, const char **error)
{
    // Everything below is drawn, measured and cut at the samples' size.
    const long factor = request.supersample;
    if (request.width * factor > kMaxSize || request.height * factor > kMaxSize) {
        *error = "the supersampled picture would pass 8192 pixels";
        return false;
    }
    const int width = static_cast<int>(request.width * factor),
              height = static_cast<int>(request.height * factor);
    int windowWidth = width, windowHeight = height;
    if (request.fill != 0 && !enlargeWindow(request, &windowWidth, &windowHeight, error))
        return false;
    if (!drawFrame(windowWidth, windowHeight, request.frame, request.alpha, error))
        return false;
    int left = 0, bottom = 0; // of the picture in the window: its middle, around the cube
    if (request.fill != 0) {
        const DrawnBounds drawn = drawnBounds(readFrame(windowWidth, windowHeight));
        left = std::clamp((drawn.left + drawn.right + 1 - width) / 2, 0, windowWidth - width);
        bottom = std::clamp((drawn.bottom + drawn.top + 1 - height) / 2, 0, windowHeight - height);
    }
    const bool written =
        request.alpha
            ? writeAveraged(cut(readRgbaFrame(windowWidth, windowHeight), left, bottom, width, height),
                            factor, request.output)
            : writeAveraged(cut(readFrame(windowWidth, windowHeight), left, bottom, width, height), factor,
                            request.output);
    if (!written)
        *error = "cannot write the picture";
    return written;
}

} // namespace

int main(int argc, char **argv)
{
    Request request;
    if (!parseArguments(argc, argv, &request)) {
        std::fprintf(stderr, kUsage, argv[0]);
        return 2;
    }
    const char *error = "";
    const bool rendered = render(request, &error);
    closeOffscreenGl();
    if (!rendered) {
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], error, request.output);
        return 1;
    }
    return 0;
}
