// The emulator, with its arguments, that runs this build's programs, empty when the machine runs
// them itself, from a file CMake generates (target_paths); the build's name and how slow its
// programs run here, which CMake defines.
#pragma once

#include <string>
#include <vector>

extern const std::vector<std::string> kBuildEmulator;
inline const char kThisBuildName[] = QUOBIX_THIS_BUILD_NAME;
inline const double kThisBuildSlowness = QUOBIX_THIS_BUILD_SLOWNESS;
