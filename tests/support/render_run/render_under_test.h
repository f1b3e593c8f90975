// The quobix-render that runQuobixRender runs, and the emulator, with its arguments, that runs it;
// empty when the machine runs it itself. From a file CMake generates for each library (target_paths).
#pragma once

#include <string>
#include <vector>

extern const char kRenderPath[];
extern const std::vector<std::string> kRenderEmulator;
