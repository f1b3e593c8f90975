// Where the script tests find the source tree, the stand-ins' shell code, and what run.sh's copies
// share with this machine's trees; from a file CMake generates for each test program (target_paths).
#pragma once

#include "source_tree.h"

// The code every stand-in of a sandbox runs.
extern const char kStandIn[];
// What a copy shares with this machine's trees, so that no run fetches it again: the armel
// sysroot, and the cache of freeglut's pristine source; empty where those trees are not built.
extern const char kArmelSysroot[];
extern const char kFreeglutCache[];
