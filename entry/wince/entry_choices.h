// The entry's choices on Windows CE: the toolkit's window class, the name of the mutex a running
// copy holds, and how the handle asks for owned windows. Free of <windows.h>, so the native tests
// build the entry with them too.
#pragma once

#include <cstdint>

// GLUT|ES, the toolkit's port to Windows CE, registers every window it creates under this class.
const wchar_t kToolkitWindowClass[] = L"GLUT|ES";

// The named mutex that the running copy holds. Windows CE has one namespace for named objects and
// no session prefix.
const wchar_t kRunningCopyName[] = L"Quobix.RunningCopy";

// Set in a handle given to SetForegroundWindow, the lowest bit brings the window's owned windows
// to the foreground with it.
constexpr std::uintptr_t kWithOwnedWindows = 1;
