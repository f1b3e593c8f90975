// The system as the native entry tests play it: the running copy's named mutex, windows that may
// appear later, the program's path, a clock that only waits move, conversions and allocations
// that may fail, with a record of the calls and of what main received.
#pragma once

#include <string>
#include <vector>

struct FakeWindow {
    std::wstring className;
    std::wstring title;
    void *handle;
    unsigned long appearsAt = 0; // on the fake's clock, in milliseconds
};

// The named mutex of the running copy as the entry finds it.
enum class FakeMutex {
    Free,          // no copy holds it: the entry makes it
    Held,          // another copy holds it as long as the entry runs
    Abandoned,     // another copy holds it and ends without releasing it at mutexEndsAt
    Released,      // another copy holds it and releases it at mutexEndsAt
    CreationFails, // CreateMutexW returns null
    WaitFails,     // another copy holds it, and every wait on it fails at once
};

// The fake's clock passed this many milliseconds: the entry's wait has no end.
constexpr unsigned long kRunawayMilliseconds = 600000;

struct FakeSystem {
    // What the system has and does.
    std::vector<FakeWindow> windows;
    FakeMutex mutex = FakeMutex::Free;
    unsigned long mutexEndsAt = 0;
    bool foregroundFails = false; // SetForegroundWindow returns 0
    std::wstring modulePath;
    bool pathQueryFails = false;
    bool sizeQueryFails = false;  // WideCharToMultiByte without a buffer returns 0
    bool conversionFails = false; // WideCharToMultiByte into a buffer returns 0
    int failAllocation = 0;       // the nth malloc (from 1) during WinMain returns null
    int mainStatus = 42;

    // What happened.
    std::vector<std::string> calls; // the platform calls in their order
    unsigned long clock = 0;        // milliseconds waited and slept
    bool ranAway = false;           // the clock passed kRunawayMilliseconds
    std::wstring mutexName;         // as CreateMutexW got it
    bool askedToOwnMutex = false;   // CreateMutexW's initialOwner
    bool entryOwnsMutex = false;
    bool foreignHandleWaitedOn = false;
    bool ownedMutexInMain = false;
    int buffersPastAllocation = 0;             // conversions told of more room than the block has
    std::vector<std::wstring> findWindowCalls; // "class|title"
    std::vector<void *> foregroundCalls;
    int pathQueries = 0;
    int allocations = 0;
    std::vector<std::size_t> allocationSizes;
    std::vector<unsigned int> codePages;
    bool mainCalled = false;
    int mainArgc = -1;
    std::vector<std::string> mainArgv;
    bool argvNullTerminated = false;
};

extern FakeSystem fake;

// Runs the entry against the fake system with the given command line (null passes none); returns
// its result.
int runEntry(const wchar_t *commandLine);
