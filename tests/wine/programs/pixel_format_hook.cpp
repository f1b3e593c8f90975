// The message hook that pixel_format_reader.exe (window_reader.cpp) sets on the Quobix window's
// thread: asked with the reader's message, it reads the window's pixel format there, where the
// toolkit set it and its GL context is current, and sends the reader the fields as text.
#include <windows.h>

#include <string>

#include "window_thread_hook.h"

namespace {

// From WGL_ARB_pixel_format and WGL_ARB_multisample.
constexpr int WGL_SAMPLE_BUFFERS_ARB = 0x2041;
constexpr int WGL_SAMPLES_ARB = 0x2042;
using GetPixelFormatAttributes = BOOL(WINAPI *)(HDC, int, int, UINT, const int *, int *);

std::string describe(HWND window)
{
    const HDC dc = GetDC(window);
    const int format = GetPixelFormat(dc);
    PIXELFORMATDESCRIPTOR d = {};
    const bool described = format > 0 && DescribePixelFormat(dc, format, sizeof d, &d) > 0;
    // Unknown (-1) when the GL context does not offer the query.
    int multisample[2] = {-1, -1};
    const int names[2] = {WGL_SAMPLE_BUFFERS_ARB, WGL_SAMPLES_ARB};
    const auto query = reinterpret_cast<GetPixelFormatAttributes>(
        reinterpret_cast<void *>(wglGetProcAddress("wglGetPixelFormatAttribivARB")));
    if (described && query != NULL && !query(dc, format, 0, 2, names, multisample))
        multisample[0] = multisample[1] = -1;
    ReleaseDC(window, dc);
    if (!described)
        return "no pixel format\n";
    return reportLines({
        {"dwFlags", static_cast<long long>(d.dwFlags)},
        {"iPixelType", d.iPixelType},
        {"iLayerType", static_cast<signed char>(d.iLayerType)},
        {"cColorBits", d.cColorBits},
        {"cRedBits", d.cRedBits},
        {"cGreenBits", d.cGreenBits},
        {"cBlueBits", d.cBlueBits},
        {"cAlphaBits", d.cAlphaBits},
        {"cDepthBits", d.cDepthBits},
        {"cStencilBits", d.cStencilBits},
        {"cAccumRedBits", d.cAccumRedBits},
        {"cAccumGreenBits", d.cAccumGreenBits},
        {"cAccumBlueBits", d.cAccumBlueBits},
        {"cAccumAlphaBits", d.cAccumAlphaBits},
        {"cAuxBuffers", d.cAuxBuffers},
        {"sampleBuffers", multisample[0]},
        {"samples", multisample[1]},
    });
}

} // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK readWindow(int code, WPARAM wParam, LPARAM lParam)
{
    return answerReader(code, wParam, lParam, describe);
}
