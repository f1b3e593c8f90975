// The few Win32 types and calls the entry uses, declared for a native build in which the test
// plays the system (see fake_system.h).
#pragma once

#include <cstdint>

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

#define WINAPI
#define MAX_PATH 260
#define CP_ACP 0

// The fake plays Windows CE: the toolkit's window class there, and the lowest bit of the handle
// that brings owned windows forward too.
const wchar_t kToolkitWindowClass[] = L"GLUT|ES";
constexpr UINT_PTR kWithOwnedWindows = 1;

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName);
BOOL SetForegroundWindow(HWND window);
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wideText, int wideLength, LPSTR text,
                        int textSize, LPCSTR defaultChar, LPBOOL usedDefaultChar);

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int show);
