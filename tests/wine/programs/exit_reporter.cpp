// A Win32 program through which the tests run every Windows program: it starts the program, waits
// for it, and reports the exit code Windows gives for it. Wine kills a process with SIGKILL when
// its Unix side has not gone half a second after its last thread ended, as a busy machine can
// make a program that loads OpenGL; its Unix status then tells nothing of how it ended.
//   exit_reporter PROGRAM [ARGUMENTS]: PROGRAM a Windows path; it gets this program's command line
//   from its own name on, as this one got it. The file that STATUS_REPORT_VARIABLE names, a Unix
//   path, gets RUNNING_REPORT as soon as this one runs, then the status in decimal as Wine gives
//   it to Unix; then this one ends with the same exit code. The program is ended with this one,
//   however this one ends. A start that Wine fails with an internal error is tried again
//   (process_start.h).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "process_start.h"
#include "status_report.h"

namespace {

constexpr wchar_t kStatusReportVariable[] = L"" STATUS_REPORT_VARIABLE;
constexpr wchar_t kFailedStartsVariable[] = L"" FAILED_STARTS_VARIABLE;
constexpr char kRunningReport[] = RUNNING_REPORT;
// Ends this one when the program could not be started or watched, as a shell does.
constexpr int kNotRun = 127;

int fail(const wchar_t *what)
{
    std::fwprintf(stderr, L"exit_reporter: %ls: error %lu\n", what, GetLastError());
    return kNotRun;
}

// The command line after its first word, the program's own name, which Windows splits off
// without regard to backslashes.
const wchar_t *afterFirstWord(const wchar_t *line)
{
    if (*line == L'"') {
        for (++line; *line != L'\0' && *line != L'"'; ++line) {
        }
        if (*line == L'"')
            ++line;
    } else {
        for (; *line != L'\0' && *line != L' ' && *line != L'\t'; ++line) {
        }
    }
    for (; *line == L' ' || *line == L'\t'; ++line) {
    }
    return line;
}

// A Unix path as Wine shows it, on its drive Z:.
std::wstring onDriveZ(std::wstring path)
{
    for (wchar_t &c : path)
        if (c == L'/')
            c = L'\\';
    return L"Z:" + path;
}

// The status Wine ends a program's Unix process with: the exit code's low byte, or 1 when that is
// 0 and the code is not.
unsigned unixStatus(DWORD code) { return code != 0 && (code & 0xff) == 0 ? 1 : code & 0xff; }

// The report file holds the text alone.
bool writeReport(const std::wstring &path, const std::string &text)
{
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool wrote = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, NULL) &&
                       written == text.size();
    return CloseHandle(file) && wrote;
}

// This one's standard handle, for the program to inherit.
HANDLE inheritable(DWORD which)
{
    HANDLE copy = NULL;
    const HANDLE own = GetStdHandle(which);
    if (own == NULL || own == INVALID_HANDLE_VALUE ||
        !DuplicateHandle(GetCurrentProcess(), own, GetCurrentProcess(), &copy, 0, TRUE, DUPLICATE_SAME_ACCESS))
        return NULL;
    return copy;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc < 2) {
        std::fwprintf(stderr, L"usage: exit_reporter PROGRAM [ARGUMENTS]\n");
        return kNotRun;
    }
    const wchar_t *reportPath = _wgetenv(kStatusReportVariable);
    if (reportPath == nullptr || *reportPath == L'\0') {
        std::fwprintf(stderr, L"exit_reporter: no report file in %ls\n", kStatusReportVariable);
        return kNotRun;
    }
    const std::wstring reportFile = onDriveZ(reportPath);
    // Before anything else: a report file left empty tells that Wine failed this one's start.
    if (!writeReport(reportFile, kRunningReport))
        return fail(L"could not write the report");
    const wchar_t *failedStartsText = _wgetenv(kFailedStartsVariable);
    int failedStarts = failedStartsText == nullptr ? 0 : _wtoi(failedStartsText);
    // The program sees the environment as it would have without this one.
    SetEnvironmentVariableW(kStatusReportVariable, NULL);
    SetEnvironmentVariableW(kFailedStartsVariable, NULL);

    // A job whose last handle, this one's, takes the program with it when it closes.
    const HANDLE job = CreateJobObjectW(NULL, NULL);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job == NULL || !SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits))
        return fail(L"could not make a job");

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inheritable(STD_INPUT_HANDLE);
    startup.hStdOutput = inheritable(STD_OUTPUT_HANDLE);
    startup.hStdError = inheritable(STD_ERROR_HANDLE);
    const std::wstring commandLine = afterFirstWord(GetCommandLineW());
    PROCESS_INFORMATION started = {};
    // Held until it is in the job, so that nothing it starts is left out. A try that the tests
    // take as failed fails as Wine's own do.
    const auto start = [&] {
        if (failedStarts > 0) {
            --failedStarts;
            SetLastError(ERROR_INTERNAL_ERROR);
            return false;
        }
        std::wstring line = commandLine;
        return CreateProcessW(argv[1], line.data(), NULL, NULL, TRUE, CREATE_SUSPENDED, NULL, NULL, &startup,
                              &started) != FALSE;
    };
    if (!startTrying(start, [](int, DWORD) {}))
        return fail(L"could not start the program");
    if (!AssignProcessToJobObject(job, started.hProcess)) {
        const int status = fail(L"could not put the program in the job");
        TerminateProcess(started.hProcess, kNotRun);
        return status;
    }
    ResumeThread(started.hThread);
    CloseHandle(started.hThread);
    DWORD code = 0;
    if (WaitForSingleObject(started.hProcess, INFINITE) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(started.hProcess, &code))
        return fail(L"could not wait for the program");
    if (!writeReport(reportFile, std::to_string(unixStatus(code)) + "\n"))
        return fail(L"could not write the report");
    return static_cast<int>(code);
}
