// The Win32 interface of the entry on desktop Windows (mingw-w64): its Unicode entry point is
// wWinMain, which receives the command line as UTF-16 like the handheld's WinMain.
#pragma once

#include <windows.h>

#define WinMain wWinMain

#include "entry_choices.h"
