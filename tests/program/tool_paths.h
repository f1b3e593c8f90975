// What some program tests run or read beside the build under test: the machine's own quobix, the
// tracer's tools and memcheck's suppressions. Each test program gets those it uses from a file
// CMake generates for it (target_paths).
#pragma once

// The Linux build's quobix, whose menu an ES build's is compared with.
extern const char kDesktopProgram[];
// apitrace, the Python that reads its pickled calls, and the script that does.
extern const char kApitrace[];
extern const char kPython[];
extern const char kTraceCalls[];
extern const char kMemcheckSuppressions[];
