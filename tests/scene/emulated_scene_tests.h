// The emulated build whose scene tests hand their frames over, and how they run here; from a file
// CMake generates for the test program (target_paths).
#pragma once

#include <string>
#include <vector>

extern const char kEmulatedBuildName[];
extern const char kEmulatedSceneTests[];
extern const std::vector<std::string> kEmulator;
