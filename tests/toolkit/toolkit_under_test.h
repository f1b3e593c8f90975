// The ES build under test: its programs and the emulator, with its arguments, that runs them
// (none for the machine's own), from a file CMake generates for each test program (target_paths).
#pragma once

#include <string>
#include <vector>

#include "pace.h"

// How long the tests wait on its programs: by its name and slowness, which CMake defines.
inline const Pace kToolkitPace = {QUOBIX_TOOLKIT_BUILD, QUOBIX_TOOLKIT_SLOWNESS};
extern const char kQuobixPath[];
extern const char kToolkitCallsPath[];
extern const std::vector<std::string> kToolkitEmulator;
