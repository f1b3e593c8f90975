// The entry's choices on desktop Windows: the toolkit's window class, the name of the mutex a
// running copy holds, and how the handle asks for owned windows. Free of <windows.h>, so the
// native tests build the entry with them too.
#pragma once

#include <cstdint>

// Desktop freeglut registers every window it creates under this class.
const wchar_t kToolkitWindowClass[] = L"FREEGLUT";

// The named mutex that the running copy holds. Local to the user's session, as the window that a
// later copy looks for is.
const wchar_t kRunningCopyName[] = L"Local\\Quobix.RunningCopy";

// Desktop Windows keeps owned windows above their owner, so the plain handle brings them forward
// too; it does not know the low bit that asks for them on Windows CE.
constexpr std::uintptr_t kWithOwnedWindows = 0;
