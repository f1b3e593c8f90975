// The Win32 interface of the entry on desktop Windows (mingw-w64): its Unicode entry point is
// wWinMain, which receives the command line as UTF-16 like the handheld's WinMain.
#pragma once

#include <windows.h>

#define WinMain wWinMain

// Desktop freeglut registers every window it creates under this class.
const wchar_t kToolkitWindowClass[] = L"FREEGLUT";

// Desktop Windows keeps owned windows above their owner, so the plain handle brings them forward
// too; it does not know the low bit that asks for them on Windows CE.
constexpr UINT_PTR kWithOwnedWindows = 0;
