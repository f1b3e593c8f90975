// Prints an executable's resources as Windows reads them, a field a line, "name value" in UTF-8:
// the fixed file and product versions, the strings of its version details' first translation,
// the name of its first icon group (the icon Explorer shows) with the sizes of that group's
// icons, and the size of its application manifest.
// Usage: exe_resources.exe PATH. Ends with 0 once it has printed them all, 1 when one is missing.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// An icon group resource as it is stored: a header, then one entry for each icon.
#pragma pack(push, 2)
struct IconGroupEntry {
    // Packing to two bytes keeps an entry at its stored 14 bytes; default alignment would pad it
    // to 16, and every entry after the first would be read from the wrong place.
    BYTE width, height, colours, reserved;
    WORD planes, bitsPerPixel;
    DWORD bytes;
    WORD id;
};
struct IconGroupHeader {
    WORD reserved, type, count;
};
#pragma pack(pop)
// A width or height of 0 in an icon group stands for 256.
constexpr int kLargestIconSize = 256;

const wchar_t *const kVersionStrings[] = {L"FileDescription", L"FileVersion",  L"InternalName",  L"LegalCopyright",
                                          L"OriginalFilename", L"ProductName", L"ProductVersion"};

// The length of -1 makes both calls count the terminating zero, which the resize then drops. A
// failed conversion gives size 0, so the one-byte buffer shrinks to an empty string.
std::string utf8(const std::wstring &text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, NULL, 0, NULL, NULL);
    std::string converted(size > 0 ? size : 1, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, converted.data(), size, NULL, NULL);
    converted.resize(converted.size() - 1);
    return converted;
}

std::string numbers(DWORD high, DWORD low)
{
    char text[32];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", HIWORD(high), LOWORD(high), HIWORD(low), LOWORD(low));
    return text;
}

bool printVersionDetails(const wchar_t *path)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    std::vector<char> block(size);
    if (size == 0 || !GetFileVersionInfoW(path, 0, size, block.data()))
        return false;
    void *value = NULL;
    UINT length = 0;
    // VerQueryValueW hands back pointers into block, so block must outlive every use of value
    // below.
    if (!VerQueryValueW(block.data(), L"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO))
        return false;
    const auto *fixed = static_cast<const VS_FIXEDFILEINFO *>(value);
    std::printf("fileVersion %s\n", numbers(fixed->dwFileVersionMS, fixed->dwFileVersionLS).c_str());
    std::printf("productVersion %s\n", numbers(fixed->dwProductVersionMS, fixed->dwProductVersionLS).c_str());
    if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &length) || length < 2 * sizeof(WORD))
        return false;
    const auto *translation = static_cast<const WORD *>(value);
    wchar_t table[16];
    // The string table's key is the language, then the code page, four hexadecimal digits each:
    // 0x0409 and 0x04b0 give "040904b0".
    swprintf(table, sizeof table / sizeof *table, L"%04x%04x", translation[0], translation[1]);
    std::printf("translation %s\n", utf8(table).c_str());
    bool all = true;
    for (const wchar_t *name : kVersionStrings) {
        const std::wstring query = std::wstring(L"\\StringFileInfo\\") + table + L"\\" + name;
        const bool found = VerQueryValueW(block.data(), query.c_str(), &value, &length) && length > 0;
        if (found)
            std::printf("%s %s\n", utf8(name).c_str(), utf8(static_cast<const wchar_t *>(value)).c_str());
        // A missing string fails the whole result but not the loop, so the strings after it are
        // still printed.
        all = all && found;
    }
    return all;
}

// Called by EnumResourceNamesW for each name. A numeric name is no pointer to text, so it is kept
// as "#" and its number, a form FindResourceW takes too: 101 becomes "#101".
BOOL CALLBACK keepFirstName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR first)
{
    *reinterpret_cast<std::wstring *>(first) =
        IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name)) : name;
    // Ends the enumeration after one name; EnumResourceNamesW then returns FALSE as well, which is
    // why its caller looks at the string instead.
    return FALSE;
}

// The pointer leads into the loaded module and is good only until FreeLibrary; a resource not
// found gives NULL and a size of 0.
const void *resource(HMODULE module, const wchar_t *name, const wchar_t *type, DWORD *size)
{
    const HRSRC found = FindResourceW(module, name, type);
    const HGLOBAL loaded = found == NULL ? NULL : LoadResource(module, found);
    *size = found == NULL ? 0 : SizeofResource(module, found);
    return loaded == NULL ? NULL : LockResource(loaded);
}

bool printIconAndManifest(const wchar_t *path)
{
    // Mapped as data, the executable runs none of its code.
    const HMODULE module = LoadLibraryExW(path, NULL, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (module == NULL)
        return false;
    std::wstring first;
    EnumResourceNamesW(module, RT_GROUP_ICON, keepFirstName, reinterpret_cast<LONG_PTR>(&first));
    DWORD size = 0;
    const auto *group = first.empty() ? NULL
                                      : static_cast<const char *>(resource(module, first.c_str(), RT_GROUP_ICON, &size));
    const auto *header = reinterpret_cast<const IconGroupHeader *>(group);
    // The header's size is checked before its count is read, then the count against the size:
    // three icons need 6 + 3 * 14 = 48 bytes.
    const bool whole = group != NULL && size >= sizeof *header &&
                       size >= sizeof *header + header->count * sizeof(IconGroupEntry);
    if (whole) {
        const auto *entries = reinterpret_cast<const IconGroupEntry *>(group + sizeof *header);
        std::printf("firstIcon %s\niconSizes", utf8(first).c_str());
        for (WORD icon = 0; icon < header->count; ++icon) {
            const IconGroupEntry &entry = entries[icon];
            std::printf(" %dx%d", entry.width == 0 ? kLargestIconSize : entry.width,
                        entry.height == 0 ? kLargestIconSize : entry.height);
        }
        std::printf("\n");
    }
    // An executable's own manifest has the resource ID 1. This call overwrites size, so the icon
    // group's check has to come first.
    const bool manifest = resource(module, MAKEINTRESOURCEW(1), RT_MANIFEST, &size) != NULL;
    if (manifest)
        std::printf("manifestBytes %lu\n", size);
    FreeLibrary(module);
    return whole && manifest;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: exe_resources.exe PATH\n");
        return 1;
    }
    // Both run before the results are combined, so missing version details don't keep the icon and
    // manifest lines from being printed.
    const bool versions = printVersionDetails(argv[1]);
    const bool others = printIconAndManifest(argv[1]);
    return versions && others ? 0 : 1;
}
