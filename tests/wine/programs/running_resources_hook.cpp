// The message hook that running_resources_reader.exe (window_reader.cpp) sets on the Quobix
// window's thread: what the running program took from its resources. Its window class's icon
// beside the icons it could be, the program's own GLUT_ICON and the stand-in that freeglut takes
// when there is none, each loaded shared as the toolkit loads it, so that the same icon is the
// same handle; and what the embedded manifest set for the process: its DPI awareness and the
// Windows version that it is told.
#include <windows.h>

#include <shellscalingapi.h>

#include <string>

#include "window_thread_hook.h"

namespace {

long long handleValue(const void *handle) { return static_cast<long long>(reinterpret_cast<INT_PTR>(handle)); }

std::string describe(HWND window)
{
    PROCESS_DPI_AWARENESS process = PROCESS_DPI_UNAWARE;
    if (GetProcessDpiAwareness(NULL, &process) != S_OK)
        process = static_cast<PROCESS_DPI_AWARENESS>(-1);
    OSVERSIONINFOW version = {};
    version.dwOSVersionInfoSize = sizeof version;
    if (!GetVersionExW(&version))
        version.dwMajorVersion = version.dwMinorVersion = 0;
    return reportLines({
        {"classIcon", static_cast<long long>(GetClassLongPtrW(window, GCLP_HICON))},
        {"glutIcon", handleValue(LoadIconW(GetModuleHandleW(NULL), L"GLUT_ICON"))},
        {"fallbackIcon", handleValue(LoadIconW(NULL, IDI_WINLOGO))},
        {"processDpiAwareness", process},
        {"windowsMajor", version.dwMajorVersion},
        {"windowsMinor", version.dwMinorVersion},
    });
}

} // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK readWindow(int code, WPARAM wParam, LPARAM lParam)
{
    return answerReader(code, wParam, lParam, describe);
}
