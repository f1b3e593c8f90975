// The fake system behind the native entry tests, and the main the entry calls.
#include "fake_system.h"

#include <cstdlib>
#include <cwchar>
#include <cwctype>

#include "entry_platform.h"

FakeSystem fake;

namespace {

bool allocationsWatched = false;
std::vector<void *> entryBlocks;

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
    entryBlocks.push_back(block);
    return block;
}

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName)
{
    fake.findWindowCalls.push_back(std::wstring(className) + L"|" +
                                   (windowName != nullptr ? windowName : L"(any)"));
    for (const FakeWindow &w : fake.windows)
        if (sameIgnoringCase(w.className, className) &&
            (windowName == nullptr || sameIgnoringCase(w.title, windowName)))
            return w.handle;
    return nullptr;
}

BOOL SetForegroundWindow(HWND window)
{
    fake.foregroundCalls.push_back(window);
    return 1;
}

// Like the system, a path that does not fit fills the buffer and is left unterminated.
DWORD GetModuleFileNameW(HMODULE, LPWSTR fileName, DWORD size)
{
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
    fake.codePages.push_back(codePage);
    // Like the system, no text to convert is an invalid parameter.
    if (wideText == nullptr || wideLength != -1)
        return 0;
    const int needed = static_cast<int>(std::wcslen(wideText)) + 1;
    if (text == nullptr)
        return fake.sizeQueryFails ? 0 : needed;
    if (fake.conversionFails || textSize < needed)
        return 0;
    for (int i = 0; i < needed; ++i)
        text[i] = toLatin1(wideText[i]);
    return needed;
}

int main(int argc, char **argv)
{
    fake.mainCalled = true;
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
    const int result = WinMain(nullptr, nullptr, commandLine != nullptr ? line.data() : nullptr, 1);
    allocationsWatched = false;
    // The entry's strings live until the process ends; the tests run it many times in one.
    for (void *block : entryBlocks)
        std::free(block);
    entryBlocks.clear();
    return result;
}
