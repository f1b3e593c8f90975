// A Win32 program for the Wine tests of the single running copy: starts copies of a program
// through CreateProcessW and reports on standard output, one line each, "started N", "ended N
// STATUS", and "stopped N" for a copy it ended itself when a file named stop appeared in the
// working directory; then it ends too.
//   copy_starter together COUNT PROGRAM: COUNT copies, one right after the other.
//   copy_starter abandoned PROGRAM: plays a first copy that holds the running copy's mutex and
//     ends without a window: it claims the mutex, starts one copy, reports "waiting" once that
//     copy has opened the mutex, and lets the mutex go abandoned.
#include <windows.h>
#include <winternl.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "entry_choices.h"
#include "process_start.h"

namespace {

constexpr DWORD kPollMilliseconds = 20;
// Bounds the wait for a copy to open the mutex: a busy machine may take long to start one.
constexpr int kOpenPolls = 3000;

// One line of the report, out at once: the test reads it while this runs.
void say(const std::string &line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

struct Copy {
    HANDLE process;
    bool running;
};

// Starts one more copy, each failed try reported.
bool start(const std::wstring &program, std::vector<Copy> &copies)
{
    const std::string copy = std::to_string(copies.size());
    const std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    const bool startedOne = startTrying(
        [&] {
            std::wstring line = commandLine;
            return CreateProcessW(program.c_str(), line.data(), NULL, NULL, FALSE, 0, NULL, NULL, &startup,
                                  &started) != FALSE;
        },
        [&](int attempt, DWORD error) {
            say("error: could not start copy " + copy + ", try " + std::to_string(attempt) + " of " +
                std::to_string(kStartTries) + ": error " + std::to_string(error));
        });
    if (!startedOne)
        return false;
    CloseHandle(started.hThread);
    copies.push_back({started.hProcess, true});
    say("started " + copy);
    return true;
}

// Ends the copies still running, waiting for each.
void stopAll(std::vector<Copy> &copies)
{
    for (unsigned i = 0; i < copies.size(); ++i)
        if (copies[i].running && TerminateProcess(copies[i].process, 0)) {
            WaitForSingleObject(copies[i].process, INFINITE);
            copies[i].running = false;
            say("stopped " + std::to_string(i));
        }
}

// Reports each copy as it ends, until the stop file appears; then ends the copies still running.
int watch(std::vector<Copy> &copies)
{
    while (GetFileAttributesW(L"stop") == INVALID_FILE_ATTRIBUTES) {
        for (unsigned i = 0; i < copies.size(); ++i) {
            DWORD status = 0;
            if (copies[i].running && WaitForSingleObject(copies[i].process, 0) == WAIT_OBJECT_0 &&
                GetExitCodeProcess(copies[i].process, &status)) {
                copies[i].running = false;
                say("ended " + std::to_string(i) + " " + std::to_string(status));
            }
        }
        Sleep(kPollMilliseconds);
    }
    stopAll(copies);
    return 0;
}

// How many handles are open to the object, this process's own included; 0 when it cannot tell.
ULONG handleCount(HANDLE object)
{
    OBJECT_BASIC_INFORMATION information = {};
    if (NtQueryObject(object, ObjectBasicInformation, &information, sizeof information, NULL) != 0)
        return 0;
    return information.HandleCount;
}

HANDLE mutexClaimed;
HANDLE letMutexGo;

// The first copy: claims the mutex and owns it until it ends, never releasing it.
DWORD WINAPI firstCopy(void *)
{
    if (CreateMutexW(NULL, TRUE, kRunningCopyName) == NULL || GetLastError() == ERROR_ALREADY_EXISTS)
        return 1;
    SetEvent(mutexClaimed);
    WaitForSingleObject(letMutexGo, INFINITE);
    return 0;
}

int abandoned(const std::wstring &program)
{
    mutexClaimed = CreateEventW(NULL, TRUE, FALSE, NULL);
    letMutexGo = CreateEventW(NULL, TRUE, FALSE, NULL);
    const HANDLE first = CreateThread(NULL, 0, firstCopy, NULL, 0, NULL);
    const HANDLE waits[] = {mutexClaimed, first};
    if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0) {
        say("error: could not claim the mutex");
        return 3;
    }
    // A handle of this process's own, to see when the copy opens the mutex too.
    const HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, kRunningCopyName);
    std::vector<Copy> copies;
    if (mutex == NULL || !start(program, copies))
        return 3;
    // Three handles: the first copy's, this one and the copy's.
    int poll = 0;
    while (handleCount(mutex) < 3) {
        if (++poll == kOpenPolls ||
            WaitForSingleObject(copies[0].process, kPollMilliseconds) != WAIT_TIMEOUT) {
            say("error: the copy did not open the mutex, or ended");
            stopAll(copies);
            return 3;
        }
    }
    say("waiting");
    SetEvent(letMutexGo);
    WaitForSingleObject(first, INFINITE);
    return watch(copies);
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    std::vector<Copy> copies;
    if (argc == 4 && std::wcscmp(argv[1], L"together") == 0) {
        const unsigned count = std::wcstoul(argv[2], NULL, 10);
        // A copy that cannot start leaves none of the others behind for the next case.
        for (unsigned i = 0; i < count; ++i)
            if (!start(argv[3], copies)) {
                stopAll(copies);
                return 3;
            }
        return watch(copies);
    }
    if (argc == 3 && std::wcscmp(argv[1], L"abandoned") == 0)
        return abandoned(argv[2]);
    std::fputs("usage: copy_starter together COUNT PROGRAM | abandoned PROGRAM\n", stderr);
    return 2;
}
