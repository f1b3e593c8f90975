// A stand-in for a running toolkit program in the Wine tests: opens a window of the toolkit's
// class "FREEGLUT" with the title it is given, then a second window that takes the foreground.
// It writes the title of the foreground window to foreground.txt whenever that changes, and
// ends when a file named quit appears in the working directory.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr UINT_PTR kPollTimer = 1;
std::wstring lastForeground = L"?";

void reportForeground()
{
    wchar_t title[256] = L"";
    const HWND foreground = GetForegroundWindow();
    if (foreground != NULL)
        GetWindowTextW(foreground, title, 256);
    if (lastForeground == title)
        return;
    lastForeground = title;
    std::FILE *out = _wfopen(L"foreground.txt.new", L"w");
    if (out != nullptr) {
        std::fputws(title, out);
        std::fclose(out);
        MoveFileExW(L"foreground.txt.new", L"foreground.txt", MOVEFILE_REPLACE_EXISTING);
    }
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
