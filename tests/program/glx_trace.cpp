// The desktop builds in a trace: GLX makes the window itself current, and desktop GL 1.x has
// glClearDepthf only as its double-precision form.
#include "trace_platform.h"

const TracePlatform kTracePlatform = {"glX", {"glXMakeCurrent", "glXMakeContextCurrent"}, "glXSwapBuffers",
                                      "glClearDepth"};

std::string tracedDrawable(const std::vector<TracedCall> &, Window window) { return std::to_string(window); }
