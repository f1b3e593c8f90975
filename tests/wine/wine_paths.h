// Where the Wine tests find the Windows build's programs and package, the Wine session's state, Wine
// and the tools that read the package. Each test program gets those it uses from a file CMake
// generates for it (target_paths); the session's library and windows_zip have their own.
#pragma once

#include "source_tree.h"

// The session's state (wine_session.sh writes it), Wine, and the programs the session runs
// Windows programs through.
extern const char kWineState[];
extern const char kWineProgram[];
extern const char kExitReporterExe[];
extern const char kTestWindowExe[];

// The Windows build's tree and what it makes: quobix.exe, its link map and the folder it was linked
// in, its freeglut, the ZIP, and the test programs.
extern const char kQuobixBuild[];
extern const char kQuobixExe[];
extern const char kQuobixMap[];
extern const char kQuobixLinkFolder[];
extern const char kFreeglutPrefix[];
extern const char kQuobixZip[];
extern const char kEntryProbeExe[];
extern const char kMenuReferenceExe[];
extern const char kPixelFormatReaderExe[];
extern const char kExeResourcesExe[];
extern const char kRunningResourcesReaderExe[];
extern const char kCopyStarterExe[];

// The machine's tools.
extern const char kCmakeProgram[];
extern const char kObjdumpProgram[];
extern const char kWrestoolProgram[];
extern const char kIcotoolProgram[];
extern const char kXmllintProgram[];
