// The system as the native entry tests play it: its windows, the program's path, conversions and
// allocations that may fail, with a record of the calls and of what main received.
#pragma once

#include <string>
#include <vector>

struct FakeWindow {
    std::wstring className;
    std::wstring title;
    void *handle;
};

struct FakeSystem {
    // What the system has and does.
    std::vector<FakeWindow> windows;
    std::wstring modulePath;
    bool pathQueryFails = false;
    bool sizeQueryFails = false;  // WideCharToMultiByte without a buffer returns 0
    bool conversionFails = false; // WideCharToMultiByte into a buffer returns 0
    int failAllocation = 0;       // the nth malloc (from 1) during WinMain returns null
    int mainStatus = 42;

    // What happened.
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
