// The fake system behind the native entry tests, and the main the entry calls.
#include "fake_system.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>

#include "entry_platform.h"

FakeSystem fake;

namespace {

bool allocationsWatched = false;
struct Block {
    char *start;
    std::size_t size;
};
std::vector<Block> entryBlocks;

void *const kMutexHandle = reinterpret_cast<void *>(0x4400);
constexpr DWORD kNoError = 0;
constexpr DWORD kInvalidHandle = 6; // ERROR_INVALID_HANDLE
DWORD lastError = kNoError;

// Thrown through the entry when its wait does not end; runEntry catches it.
struct Runaway {};

// Every platform call goes on the record, and leaves its own last error as the system's do: a
// GetLastError that is not the very next call reads another call's.
void record(const char *call)
{
    fake.calls.push_back(call);
    if (std::strcmp(call, "GetLastError") != 0)
        lastError = kNoError;
}

void advanceClock(unsigned long milliseconds)
{
    fake.clock += milliseconds;
    if (fake.clock > kRunawayMilliseconds)
        throw Runaway();
}

// Room the entry's block has from text on; 0 when text is not in one of its blocks.
std::size_t roomInBlock(const char *text)
{
    for (const Block &b : entryBlocks)
        if (text >= b.start && text < b.start + b.size)
            return static_cast<std::size_t>(b.start + b.size - text);
    return 0;
}

// The ANSI code page the fake plays: Latin-1, with '?' for what it cannot hold.
char toLatin1(wchar_t c) { return c < 256 ? static_cast<char>(c) : '?'; }

// How the system matches class names and titles: the whole text, without regard to case.
bool sameIgnoringCase(const std::wstring &text, const wchar_t *other)
{
    if (text.size() != std::wcslen(other))
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (std::towupper(text[i]) != std::towupper(other[i]))
            return false;
    return true;
}

} // namespace

// The entry's allocations reach the fake through the linker's --wrap=malloc.
extern "C" void *__real_malloc(std::size_t size);
extern "C" void *__wrap_malloc(std::size_t size)
{
    if (!allocationsWatched)
        return __real_malloc(size);
    fake.allocationSizes.push_back(size);
    if (++fake.allocations == fake.failAllocation)
        return nullptr;
    void *block = __real_malloc(size);
    entryBlocks.push_back({static_cast<char *>(block), size});
    return block;
}

// A mutex that another copy holds is only opened, whatever initialOwner asks for.
HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCWSTR name)
{
    record("CreateMutexW");
    fake.mutexName = name != nullptr ? name : L"(unnamed)";
    fake.askedToOwnMutex = initialOwner != 0;
    if (fake.mutex == FakeMutex::CreationFails) {
        lastError = kInvalidHandle;
        return nullptr;
    }
    if (fake.mutex == FakeMutex::Free)
        fake.entryOwnsMutex = fake.askedToOwnMutex;
    else
        lastError = ERROR_ALREADY_EXISTS;
    return kMutexHandle;
}

DWORD GetLastError()
{
    record("GetLastError");
    return lastError;
}

DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds)
{
    record("WaitForSingleObject");
    if (object != kMutexHandle) {
        fake.foreignHandleWaitedOn = true;
        return WAIT_FAILED;
    }
    if (fake.mutex == FakeMutex::WaitFails)
        return WAIT_FAILED;
    const bool ends = fake.mutex == FakeMutex::Abandoned || fake.mutex == FakeMutex::Released;
    if (fake.entryOwnsMutex || fake.mutex == FakeMutex::Free)
        return WAIT_OBJECT_0;
    if (ends && fake.clock + milliseconds >= fake.mutexEndsAt) {
        fake.clock = std::max(fake.clock, fake.mutexEndsAt);
        fake.entryOwnsMutex = true;
        return fake.mutex == FakeMutex::Abandoned ? WAIT_ABANDONED : WAIT_OBJECT_0;
    }
    advanceClock(milliseconds);
    return WAIT_TIMEOUT;
}

void Sleep(DWORD milliseconds)
{
    record("Sleep");
    advanceClock(milliseconds);
}

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName)
{
    record("FindWindowW");
    // Like the system, null matches any class or title.
    fake.findWindowCalls.push_back(std::wstring(className != nullptr ? className : L"(any)") + L"|" +
                                   (windowName != nullptr ? windowName : L"(any)"));
    for (const FakeWindow &w : fake.windows)
        if (w.appearsAt <= fake.clock && (className == nullptr || sameIgnoringCase(w.className, className)) &&
            (windowName == nullptr || sameIgnoringCase(w.title, windowName)))
            return w.handle;
    return nullptr;
}

BOOL SetForegroundWindow(HWND window)
{
    record("SetForegroundWindow");
    fake.foregroundCalls.push_back(window);
    return fake.foregroundFails ? 0 : 1;
}

// Like the system, a path that does not fit fills the buffer and is left unterminated.
DWORD GetModuleFileNameW(HMODULE, LPWSTR fileName, DWORD size)
{
    record("GetModuleFileNameW");
    ++fake.pathQueries;
    if (fake.pathQueryFails)
        return 0;
    const std::size_t length = fake.modulePath.size();
    if (length >= size) {
        fake.modulePath.copy(fileName, size);
        return size;
    }
    fake.modulePath.copy(fileName, length);
    fileName[length] = L'\0';
    return static_cast<DWORD>(length);
}

int WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR wideText, int wideLength, LPSTR text, int textSize,
                        LPCSTR, LPBOOL)
{
    record("WideCharToMultiByte");
    fake.codePages.push_back(codePage);
    // Like the system, no text to convert is an invalid parameter.
    if (wideText == nullptr || wideLength != -1)
        return 0;
    const int needed = static_cast<int>(std::wcslen(wideText)) + 1;
    if (text == nullptr)
        return fake.sizeQueryFails ? 0 : needed;
    // The entry converts only into blocks it allocated; the system would write all the room it is
    // told of.
    if (static_cast<std::size_t>(textSize) > roomInBlock(text)) {
        ++fake.buffersPastAllocation;
        return 0;
    }
    if (fake.conversionFails || textSize < needed)
        return 0;
    for (int i = 0; i < needed; ++i)
        text[i] = toLatin1(wideText[i]);
    return needed;
}

int main(int argc, char **argv)
{
    fake.mainCalled = true;
    fake.ownedMutexInMain = fake.entryOwnsMutex;
    fake.mainArgc = argc;
    for (int i = 0; i < argc; ++i)
        fake.mainArgv.push_back(argv[i]);
    fake.argvNullTerminated = argv[argc] == nullptr;
    return fake.mainStatus;
}

int runEntry(const wchar_t *commandLine)
{
    std::wstring line = commandLine != nullptr ? commandLine : L"";
    allocationsWatched = true;
    int result = -1;
    try {
        result = WinMain(nullptr, nullptr, commandLine != nullptr ? line.data() : nullptr, 1);
    } catch (const Runaway &) {
        fake.ranAway = true;
    }
    allocationsWatched = false;
    // The entry's strings live until the process ends; the tests run it many times in one.
    for (const Block &b : entryBlocks)
        std::free(b.start);
    entryBlocks.clear();
    return result;
}
