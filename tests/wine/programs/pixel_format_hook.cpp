// The message hook that pixel_format_reader.exe sets on the Quobix window's thread: asked with the
// reader's message, it reads the window's pixel format there, where the toolkit set it and its GL
// context is current, and sends the reader the fields as text with WM_COPYDATA.
#include <windows.h>

#include <cstdio>
#include <string>
#include <utility>

#include "pixel_format_message.h"

namespace {

// From WGL_ARB_pixel_format and WGL_ARB_multisample.
constexpr int WGL_SAMPLE_BUFFERS_ARB = 0x2041;
constexpr int WGL_SAMPLES_ARB = 0x2042;
using GetPixelFormatAttributes = BOOL(WINAPI *)(HDC, int, int, UINT, const int *, int *);
constexpr UINT kSendMilliseconds = 10000;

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
    const std::pair<const char *, long> fields[] = {
        {"dwFlags", static_cast<long>(d.dwFlags)},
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
    };
    std::string text;
    for (const auto &[name, value] : fields) {
        char line[64];
        std::snprintf(line, sizeof line, "%s %ld\n", name, value);
        text += line;
    }
    return text;
}

} // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK readPixelFormat(int code, WPARAM wParam, LPARAM lParam)
{
    const auto *message = reinterpret_cast<const MSG *>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE &&
        message->message == RegisterWindowMessageW(kReadPixelFormatMessage)) {
        const std::string text = describe(message->hwnd);
        COPYDATASTRUCT data = {};
        data.cbData = static_cast<DWORD>(text.size());
        data.lpData = const_cast<char *>(text.data());
        SendMessageTimeoutW(reinterpret_cast<HWND>(message->wParam), WM_COPYDATA,
                            reinterpret_cast<WPARAM>(message->hwnd), reinterpret_cast<LPARAM>(&data),
                            SMTO_ABORTIFHUNG, kSendMilliseconds, NULL);
    }
    return CallNextHookEx(NULL, code, wParam, lParam);
}
