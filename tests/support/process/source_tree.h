// The project's source tree, whose files some tests read or copy. Each test program that needs it
// gets its path from a file CMake generates for it (target_paths).
#pragma once

extern const char kSourceDir[];
