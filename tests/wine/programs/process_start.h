// Starting a Windows program as the Wine tests' own programs do. Wine now and then fails a start
// with an internal error (ERROR_INTERNAL_ERROR, 1359), more often on a busy machine: its server saw
// the new process end before its start was done, with no exit code. Such a start is tried again, a
// few times at most; any other failure is final.
#pragma once

#include <windows.h>

#include <functional>

inline constexpr int kStartTries = 3;

// Calls start, a CreateProcessW, until it succeeds or fails for good; onFailedTry(attempt, error)
// hears of each try that failed. False, with the last error set, once a try failed for good.
inline bool startTrying(const std::function<bool()> &start,
                        const std::function<void(int attempt, DWORD error)> &onFailedTry)
{
    for (int attempt = 1;; ++attempt) {
        if (start())
            return true;
        const DWORD error = GetLastError();
        onFailedTry(attempt, error);
        if (error != ERROR_INTERNAL_ERROR || attempt == kStartTries) {
            SetLastError(error);
            return false;
        }
    }
}
