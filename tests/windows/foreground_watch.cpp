// A Win32 window for the Wine tests of quobix.exe: its arguments are CLASS TITLE. It opens
// one window of that class and title, takes the foreground, and from then on keeps the title of
// the foreground window in foreground.txt in the working directory.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

constexpr UINT_PTR kWatchTimer = 1;
constexpr UINT kWatchMilliseconds = 50;
constexpr int kTitleUnits = 256;

std::wstring reported;

// Writes the title in UTF-8 and replaces the file whole, so that a reader never sees half a title.
void report(const std::wstring &title)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, title.c_str(), -1, NULL, 0, NULL, NULL);
    std::string text(size > 0 ? size : 1, '\0');
    WideCharToMultiByte(CP_UTF8, 0, title.c_str(), -1, text.data(), size, NULL, NULL);
    std::FILE *file = _wfopen(L"foreground.txt.part", L"wb");
    if (file == nullptr)
        return;
    std::fwrite(text.data(), 1, text.size() - 1, file);
    std::fclose(file);
    if (MoveFileExW(L"foreground.txt.part", L"foreground.txt", MOVEFILE_REPLACE_EXISTING))
        reported = title;
}

void watchForeground()
{
    wchar_t title[kTitleUnits] = L"";
    if (HWND foreground = GetForegroundWindow())
        GetWindowTextW(foreground, title, kTitleUnits);
    if (reported != title)
        report(title);
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER) {
        watchForeground();
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int)
{
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(commandLine, &argc);
    if (argv == NULL || argc != 2)
        return 2;
    const std::wstring className = argv[0], title = argv[1];

    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = className.c_str();
    if (!RegisterClassW(&windowClass))
        return 1;
    // To the right of where the toolkit puts its first window, so that neither covers the other.
    const HWND window = CreateWindowExW(0, className.c_str(), title.c_str(), WS_OVERLAPPEDWINDOW, 500, 60,
                                        240, 160, NULL, NULL, instance, NULL);
    if (window == NULL)
        return 1;
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    SetTimer(window, kWatchTimer, kWatchMilliseconds, NULL);
    watchForeground();

    MSG message;
    while (GetMessageW(&message, NULL, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
