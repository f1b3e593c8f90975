// The ES builds in a trace: EGL makes current the surface the toolkit made for the window, and
// OpenGL ES 1.1 has glClearDepthf under its own name.
#include "trace_platform.h"

const TracePlatform kTracePlatform = {"egl", {"eglMakeCurrent"}, "eglSwapBuffers", "glClearDepthf"};

std::string tracedDrawable(const std::vector<TracedCall> &trace, Window window)
{
    // eglCreateWindowSurface(display, config, window, attributes) = surface
    for (const TracedCall &call : trace)
        if (call.name == "eglCreateWindowSurface" && call.arguments.size() > 2 &&
            call.arguments[2] == std::to_string(window))
            return call.result;
    return "";
}
