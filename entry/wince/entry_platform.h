// The Win32 interface of the entry on Windows CE, whose WinMain receives the command line as UTF-16.
#pragma once

#include <windows.h>

#include "entry_choices.h"
