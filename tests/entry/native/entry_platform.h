// The few Win32 types and calls the entry uses, declared for a native build in which the test
// plays the system (see fake_system.h), as desktop Windows or as Windows CE.
#pragma once

#include <cstdint>

typedef void *HANDLE;
typedef void *HWND;
typedef void *HINSTANCE;
typedef void *HMODULE;
typedef wchar_t *LPWSTR;
typedef const wchar_t *LPCWSTR;
typedef char *LPSTR;
typedef const char *LPCSTR;
typedef int BOOL;
typedef BOOL *LPBOOL;
typedef unsigned long DWORD;
typedef unsigned int UINT;
typedef std::uintptr_t UINT_PTR;
typedef struct SecurityAttributes *LPSECURITY_ATTRIBUTES;

#define WINAPI
#define MAX_PATH 260
#define CP_ACP 0
#define TRUE 1
#define ERROR_ALREADY_EXISTS 183UL
#define WAIT_OBJECT_0 0UL
#define WAIT_ABANDONED 0x80UL
#define WAIT_TIMEOUT 0x102UL
#define WAIT_FAILED 0xFFFFFFFFUL

// The toolkit's window class, the running copy's mutex and the handle's owned-windows bit: the
// real choices of the platform the build plays, from the entry_choices.h its include path finds.
#include "entry_choices.h"

HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES attributes, BOOL initialOwner, LPCWSTR name);
DWORD GetLastError();
DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds);
void Sleep(DWORD milliseconds);
HWND FindWindowW(LPCWSTR className, LPCWSTR windowName);
BOOL SetForegroundWindow(HWND window);
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wideText, int wideLength, LPSTR text,
                        int textSize, LPCSTR defaultChar, LPBOOL usedDefaultChar);

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int show);
