// Prints what the hook library HOOK_LIBRARY, beside this program, reports on the Quobix window
// (class "FREEGLUT") from inside the window's own thread, a field a line, "name value": some of
// what a window holds can be read only there (under Wine, another process's GetPixelFormat and
// GetClassLongPtrW see nothing). The library, hooked onto the thread's messages, is asked with a
// message of ours and sends its text back here. Built once for each hook library.
// Ends with 0 once it has printed the text, 1 when there is no window or no answer in time.
#include <windows.h>

#include <cstdio>
#include <string>

#include "window_thread_message.h"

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
            PostMessageW(target, RegisterWindowMessageW(kReadWindowMessage),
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
    return folder.substr(0, folder.find_last_of(L'\\') + 1) + HOOK_LIBRARY;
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
    readerClass.lpszClassName = L"QuobixWindowReader";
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
