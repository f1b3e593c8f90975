// The Windows process entry, the handheld's and the desktop's: one running copy (a later copy
// brings the running Quobix forward instead), then argc and argv for main from the command line.
#include <cstdlib>

#include "entry_platform.h"

// Entry builds compile this, and the program's own main, under the name quobixMain: where a main
// exists, mingw-w64's runtime enters there and never calls WinMain, and C++ code may not call
// main itself. The rename makes it an ordinary function that only WinMain calls.
int main(int argc, char **argv);

namespace {

const wchar_t kProgramTitle[] = L"Quobix";
constexpr DWORD kPathUnits = MAX_PATH;
// A later copy waits this many steps of kPollMilliseconds, 5 seconds in all, for the running
// copy's window: a handheld may take seconds to start the toolkit and make a full-screen window.
constexpr DWORD kPollMilliseconds = 50;
constexpr int kPolls = 100;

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

// Brings the running Quobix's window forward; false when there is none.
bool bringRunningCopyForward()
{
    // Only this program's window counts: other programs built on the toolkit share its class.
    const HWND running = FindWindowW(kToolkitWindowClass, kProgramTitle);
    if (running == NULL)
        return false;
    // With its owned windows: the platform header says how the handle asks for that. Whether the
    // system lets it come forward or not, Quobix runs already.
    SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<UINT_PTR>(running) | kWithOwnedWindows));
    return true;
}

// Waits, bounded, for the copy that holds the mutex to show its window, and brings it forward.
// False when that copy ended without a window and this one now holds the mutex instead; true when
// this copy is done, also when the window never came: one copy runs already, shown or not.
bool waitForRunningCopy(HANDLE mutex)
{
    for (int poll = 0;; ++poll) {
        if (bringRunningCopyForward() || poll == kPolls)
            return true;
        const DWORD waited = WaitForSingleObject(mutex, kPollMilliseconds);
        // A copy that ends leaves the mutex abandoned; a system that does not report abandonment
        // hands it on as released. Either way it is this copy's now.
        if (waited == WAIT_ABANDONED || waited == WAIT_OBJECT_0)
            return false;
        // Where the mutex cannot be watched, the window alone tells, looked for at the same pace.
        if (waited == WAIT_FAILED)
            Sleep(kPollMilliseconds);
    }
}

// Calls main with the program's path and the command line, converted to the ANSI code page.
int startProgram(LPWSTR commandLine)
{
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

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPWSTR commandLine, int)
{
    // The mutex is claimed before anything looks for a window: of two copies started together
    // only one gets it, while the first window may come seconds later. Owned until this copy
    // ends, never released, so that a copy started meanwhile finds it taken. Where it cannot be
    // made, the window alone tells, as it did before there was a mutex.
    const HANDLE mutex = CreateMutexW(NULL, TRUE, kRunningCopyName);
    if (mutex != NULL && GetLastError() == ERROR_ALREADY_EXISTS && waitForRunningCopy(mutex))
        return 0;
    if (bringRunningCopyForward())
        return 0;
    return startProgram(commandLine);
}
