// A traced call, as trace_calls.py writes it, and how a trace shows each platform's window-system
// calls and GL interface (glx_trace.cpp for the desktop builds, egl_trace.cpp for the ES ones).
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

// Numbers exactly as traced, a blob as "blob:" and its bytes in hex.
struct TracedCall {
    int flags = 0;
    std::string name;
    std::string result;
    std::vector<std::string> arguments;
};

struct TracePlatform {
    const char *windowSystemPrefix; // of every window-system call: the toolkit's, not the program's
    std::vector<std::string> makeCurrentCalls; // each with the drawable it binds as its argument 1
    const char *swapCall;
    const char *clearDepthCall; // the program's glClearDepthf, as its GL interface has it
};
extern const TracePlatform kTracePlatform;

// The window's drawable as the make-current calls of the trace name it.
std::string tracedDrawable(const std::vector<TracedCall> &trace, Window window);
