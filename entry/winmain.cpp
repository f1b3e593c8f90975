// The handheld's process entry: brings an already running Quobix forward instead of starting a
// second copy, otherwise builds argc and argv from the program's path and command line for main.
#include <cstdlib>

#include "entry_platform.h"

// Entry builds compile this, and the program's own main, under the name quobixMain: where a main
// exists, mingw-w64's runtime enters there and never calls WinMain, and C++ code may not call
// main itself. The rename makes it an ordinary function that only WinMain calls.
int main(int argc, char **argv);

namespace {

const wchar_t kProgramTitle[] = L"Quobix";
constexpr DWORD kPathUnits = MAX_PATH;

// A new heap string holding text in the ANSI code page at its exact converted size, or the empty
// string when the text cannot be converted; null only when the allocation fails.
char *toAnsi(const wchar_t *text)
{
    const int size = WideCharToMultiByte(CP_ACP, 0, text, -1, NULL, 0, NULL, NULL);
    char *converted = static_cast<char *>(std::malloc(size > 0 ? size : 1));
    if (converted == NULL)
        return NULL;
    if (size <= 0 || WideCharToMultiByte(CP_ACP, 0, text, -1, converted, size, NULL, NULL) != size)
        converted[0] = '\0';
    return converted;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPWSTR commandLine, int)
{
    // Only this program's window counts: other programs built on the toolkit share its class.
    const HWND running = FindWindowW(kToolkitWindowClass, kProgramTitle);
    if (running != NULL) {
        // With its owned windows: the platform header says how the handle asks for that.
        SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<UINT_PTR>(running) | kWithOwnedWindows));
        return 0;
    }

    wchar_t path[kPathUnits];
    const DWORD length = GetModuleFileNameW(NULL, path, kPathUnits);
    // A path that fills the buffer may come back unterminated; a failed query gives no path.
    path[length < kPathUnits ? length : kPathUnits - 1] = L'\0';

    char *const programPath = toAnsi(path);
    char *const arguments = toAnsi(commandLine != NULL ? commandLine : L"");
    if (programPath == NULL || arguments == NULL)
        return EXIT_FAILURE;

    // The whole command line is one argument: the program defines no options to split it into.
    char *argv[3] = {programPath, NULL, NULL};
    int argc = 1;
    if (arguments[0] != '\0')
        argv[argc++] = arguments;
    return main(argc, argv);
}
