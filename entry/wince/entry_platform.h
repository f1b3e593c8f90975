// The Win32 interface of the entry on Windows CE, whose WinMain receives the command line as UTF-16.
#pragma once

#include <windows.h>

// GLUT|ES, the toolkit's port to Windows CE, registers every window it creates under this class.
const wchar_t kToolkitWindowClass[] = L"GLUT|ES";

// Set in a handle given to SetForegroundWindow, the lowest bit brings the window's owned windows
// to the foreground with it.
constexpr UINT_PTR kWithOwnedWindows = 1;
