// Another program's window for the Wine tests: its arguments are CLASS TITLE [DECOY_TITLE]. It opens
// a window of that class and title and gives it the foreground, or with a decoy title opens a
// second window too, of class "Decoy", which takes the foreground instead. It writes the first
// window's handle, in hexadecimal, to window.txt in the working folder, and from then on the
// title of each window that has the foreground, in turn, a line each, to foregrounds.txt. It asks
// for the foreground until its window has had it once, and again whenever the desktop has it; a
// window of another program keeps it.
#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

constexpr UINT_PTR kWatchTimer = 1;
constexpr UINT kWatchMilliseconds = 50;
constexpr int kTitleUnits = 256;
// To the right of where the toolkit puts its first window, so that none covers another.
constexpr int kLeft = 500, kTop = 60, kWidth = 240, kHeight = 160, kDecoyLeft = 760;
const wchar_t kDecoyClass[] = L"Decoy";

std::wstring reported = L"?";
std::wstring foregrounds;
// The window that is to take the foreground. On X, Wine leaves the foreground to the desktop's own
// window whenever X's focus moves from one of its windows to a window not Wine's, as when a window
// that had the focus closes; a desktop with a window open never stays so. No foreground at all
// is another matter: it comes for a moment as another program takes the foreground.
HWND wanted = NULL;
bool wantedHeld = false;

// Writes the text in UTF-8 under a temporary name, then moves it into place: a reader never sees
// half of it.
bool writeFile(const wchar_t *name, const std::wstring &text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, NULL, 0, NULL, NULL);
    std::string bytes(size > 0 ? size : 1, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(), size, NULL, NULL);
    const std::wstring part = std::wstring(name) + L".part";
    std::FILE *file = _wfopen(part.c_str(), L"wb");
    if (file == nullptr)
        return false;
    std::fwrite(bytes.data(), 1, bytes.size() - 1, file);
    std::fclose(file);
    return MoveFileExW(part.c_str(), name, MOVEFILE_REPLACE_EXISTING) != 0;
}

void watchForeground()
{
    wchar_t title[kTitleUnits] = L"";
    const HWND foreground = GetForegroundWindow();
    if (foreground != NULL)
        GetWindowTextW(foreground, title, kTitleUnits);
    wantedHeld = wantedHeld || foreground == wanted;
    if (!wantedHeld || foreground == GetDesktopWindow())
        SetForegroundWindow(wanted);
    if (reported == title)
        return;
    const std::wstring seen = foregrounds + title + L"\n";
    if (writeFile(L"foregrounds.txt", seen)) {
        reported = title;
        foregrounds = seen;
    }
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

HWND openWindow(HINSTANCE instance, const wchar_t *className, const wchar_t *title, int left)
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = className;
    if (!RegisterClassW(&windowClass))
        return NULL;
    const HWND window = CreateWindowExW(0, className, title, WS_OVERLAPPEDWINDOW, left, kTop, kWidth, kHeight,
                                        NULL, NULL, instance, NULL);
    if (window != NULL)
        ShowWindow(window, SW_SHOW);
    return window;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int)
{
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(commandLine, &argc);
    if (argv == NULL || argc < 2 || argc > 3)
        return 2;
    const HWND window = openWindow(instance, argv[0], argv[1], kLeft);
    if (window == NULL)
        return 1;
    wchar_t handle[32];
    swprintf(handle, 32, L"%llx", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window)));
    if (!writeFile(L"window.txt", handle))
        return 1;
    const HWND foreground = argc == 3 ? openWindow(instance, kDecoyClass, argv[2], kDecoyLeft) : window;
    if (foreground == NULL)
        return 1;
    wanted = foreground;
    SetForegroundWindow(foreground);
    SetTimer(window, kWatchTimer, kWatchMilliseconds, NULL);
    watchForeground();

    MSG message;
    while (GetMessageW(&message, NULL, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
