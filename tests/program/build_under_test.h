// The build whose program the test drives: its name, its programs (with, for the ES builds, the
// library that records their EGL surfaces), how they run, and the NAME=value settings quobix runs
// with. Each test program of a build gets these from a file CMake generates for it.
#pragma once

#include <string>
#include <vector>

#include "pace.h"

extern const char kBuildName[];
// Whether its toolkit is freeglut built with the project's patches.
extern const bool kToolkitPatched;
// How long the tests wait on the build's programs.
extern const Pace kBuildPace;
extern const std::string kQuobixPath;
extern const std::string kMenuReferencePath;
extern const std::string kGrabPath;
extern const std::string kEglRecorderPath;
// apitrace's wrapper for the build's window system, preloaded into quobix to trace its calls.
extern const std::string kTracerPath;
extern const std::vector<std::string> kProgramEmulator;
extern const std::vector<std::string> kGrabEmulator;
extern const std::vector<std::string> kQuobixEnvironment;
