// A stand-in for a running toolkit program in the Wine tests: opens a window of the toolkit's
// class "FREEGLUT" with the title it is given, then a second window that takes the foreground.
// It writes the first window's handle, in hexadecimal, to toolkit-window.txt, the title of the
// foreground window to foreground.txt whenever that changes, and ends when a file named quit
// appears in the working directory.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

constexpr UINT_PTR kPollTimer = 1;
std::wstring lastForeground = L"?";

// Writes a file whole under a temporary name, then moves it into place: a reader never sees half.
void writeFile(const wchar_t *name, const wchar_t *text)
{
    const std::wstring temporary = std::wstring(name) + L".new";
    std::FILE *out = _wfopen(temporary.c_str(), L"w");
    if (out != nullptr) {
        std::fputws(text, out);
        std::fclose(out);
        MoveFileExW(temporary.c_str(), name, MOVEFILE_REPLACE_EXISTING);
    }
}

void reportForeground()
{
    wchar_t title[256] = L"";
    const HWND foreground = GetForegroundWindow();
    if (foreground != NULL)
        GetWindowTextW(foreground, title, 256);
    if (lastForeground == title)
        return;
    lastForeground = title;
    writeFile(L"foreground.txt", title);
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER) {
        reportForeground();
        if (GetFileAttributesW(L"quit") != INVALID_FILE_ATTRIBUTES)
            PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND openWindow(const wchar_t *className, const wchar_t *title, int x)
{
    const HWND window = CreateWindowExW(0, className, title, WS_OVERLAPPEDWINDOW, x, 40, 200, 150, NULL, NULL,
                                        GetModuleHandleW(NULL), NULL);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    return window;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int)
{
    for (const wchar_t *className : {L"FREEGLUT", L"Decoy"}) {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = windowProcedure;
        windowClass.hInstance = instance;
        windowClass.lpszClassName = className;
        RegisterClassW(&windowClass);
    }
    const HWND toolkitWindow = openWindow(L"FREEGLUT", commandLine, 40);
    wchar_t handle[32];
    swprintf(handle, 32, L"%llx\n",
             static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(toolkitWindow)));
    writeFile(L"toolkit-window.txt", handle);
    const HWND decoy = openWindow(L"Decoy", L"Decoy", 300);
    SetForegroundWindow(decoy);
    SetTimer(toolkitWindow, kPollTimer, 50, NULL);
    reportForeground();

    MSG message;
    while (GetMessageW(&message, NULL, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
