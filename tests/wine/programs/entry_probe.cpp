// The main that the Windows entry calls in the Wine tests: it writes what it received to
// probe-output.txt in the working directory, one line per fact, strings in hexadecimal. It also
// records the handle the entry gives SetForegroundWindow, which Wine would not show: Wine drops
// the handle's low bit before it looks the window up.
#include <windows.h>

#include <cstdint>
#include <cstdio>

namespace {

void writeHex(std::FILE *out, const char *label, const char *text)
{
    std::fprintf(out, "%s ", label);
    for (const unsigned char *c = reinterpret_cast<const unsigned char *>(text); *c != 0; ++c)
        std::fprintf(out, "%02x", *c);
    std::fprintf(out, "\n");
}

// Appends the handle, in hexadecimal, to foreground-call.txt, then passes the call on to user32.
BOOL WINAPI recordForeground(HWND window)
{
    if (std::FILE *out = std::fopen("foreground-call.txt", "a")) {
        std::fprintf(out, "%llx\n",
                     static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window)));
        std::fclose(out);
    }
    const auto real = reinterpret_cast<BOOL(WINAPI *)(HWND)>(
        reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetForegroundWindow")));
    return real != nullptr && real(window);
}

} // namespace

// The entry calls SetForegroundWindow through this import slot: defined here, it takes the place
// of the one in user32's import library, so every call reaches recordForeground.
extern "C" {
BOOL(WINAPI *__imp_SetForegroundWindow)(HWND) = recordForeground;
}

int main(int argc, char **argv)
{
    std::FILE *out = std::fopen("probe-output.txt", "wb");
    if (out == nullptr)
        return 99;
    std::fprintf(out, "argc %d\n", argc);
    writeHex(out, "argv0", argv[0]);
    if (argc > 1)
        writeHex(out, "argv1", argv[1]);
    std::fprintf(out, "terminated %s\n", argv[argc] == nullptr ? "yes" : "no");
    std::fclose(out);
    return 7;
}
