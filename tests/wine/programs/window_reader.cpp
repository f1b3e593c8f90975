// Reads the pixel format of the Quobix window (class "FREEGLUT") and prints it, a field a line,
// "name value": the PIXELFORMATDESCRIPTOR's fields, and the multisample buffers and samples that
// WGL_ARB_pixel_format reports. Wine keeps a window's pixel format in the process that set it, so
// another process's GetPixelFormat sees none: the reading is done inside Quobix's own thread, by
// pixel_format_hook.dll, hooked onto the thread's messages, which sends the text back here.
// Ends with 0 once it has printed the text, 1 when there is no window or no answer in time.
#include <windows.h>

#include <cstdio>
#include <string>

#include "pixel_format_message.h"

namespace {

constexpr UINT_PTR kAskTimer = 1;
// The question is asked again at each tick, in case the first one came before the hook.
constexpr UINT kAskMilliseconds = 100;
constexpr int kMostAsks = 200;

std::string answer;
int asks = 0;
HWND target = NULL;

LRESULT CALLBACK readerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COPYDATA) {
        const auto *data = reinterpret_cast<const COPYDATASTRUCT *>(lParam);
        answer.assign(static_cast<const char *>(data->lpData), data->cbData);
        KillTimer(window, kAskTimer);
        PostQuitMessage(0);
        return TRUE;
    }
    if (message == WM_TIMER) {
        if (++asks > kMostAsks)
            PostQuitMessage(1);
        else
            PostMessageW(target, RegisterWindowMessageW(kReadPixelFormatMessage),
                         reinterpret_cast<WPARAM>(window), 0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The hook library, beside this program.
std::wstring hookPath()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(NULL, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L'\\') + 1) + L"pixel_format_hook.dll";
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    target = FindWindowW(L"FREEGLUT", L"Quobix");
    if (target == NULL) {
        std::fprintf(stderr, "no window of class FREEGLUT titled Quobix\n");
        return 1;
    }
    WNDCLASSW readerClass = {};
    readerClass.lpfnWndProc = readerProcedure;
    readerClass.hInstance = instance;
    readerClass.lpszClassName = L"QuobixPixelFormatReader";
    RegisterClassW(&readerClass);
    const HWND reader =
        CreateWindowW(readerClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, instance, NULL);
    const HMODULE hook = LoadLibraryW(hookPath().c_str());
    const auto procedure =
        reinterpret_cast<HOOKPROC>(reinterpret_cast<void *>(GetProcAddress(hook, kHookProcedureName)));
    const HHOOK hooked = procedure == NULL ? NULL
                                           : SetWindowsHookExW(WH_GETMESSAGE, procedure, hook,
                                                               GetWindowThreadProcessId(target, NULL));
    if (reader == NULL || hooked == NULL) {
        std::fprintf(stderr, "could not hook onto the window's thread (error %lu)\n", GetLastError());
        return 1;
    }
    SetTimer(reader, kAskTimer, kAskMilliseconds, NULL);

    MSG message;
    while (GetMessageW(&message, NULL, 0, 0) > 0)
        DispatchMessageW(&message);
    UnhookWindowsHookEx(hooked);
    if (answer.empty()) {
        std::fprintf(stderr, "no answer from the window's thread\n");
        return 1;
    }
    std::fputs(answer.c_str(), stdout);
    return 0;
}
