// What an ES build's program made through EGL, as the recorder preloaded into it wrote it down
// (tests/programs/egl_surface_recorder.cpp): for each window, its surface's config, the surface
// and the context first made current on it.
#pragma once

#include <X11/Xlib.h>

#include <map>
#include <string>
#include <vector>

struct EglRecord {
    std::map<int, int> config;  // EGL config attribute: value
    std::map<int, int> surface; // the window surface's render buffer
    std::map<int, int> context; // the context's client version
    std::string glVersion;      // the context's GL_VERSION
    bool complete = false;      // its context was made current, the record's last line
};

// The settings that quobix runs with to write its record to the test program's own file.
std::vector<std::string> eglRecordSettings();
// The latest record of the window, once complete; waits up to seconds for it (the window can show
// before its surface is made), and gives what there is when the time is up.
EglRecord eglRecordOf(Window window, double seconds);
