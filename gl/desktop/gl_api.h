// The GL interface as the scene and camera see it, for desktop OpenGL.
#pragma once

#include <GL/gl.h>

// Desktop GL 1.x headers only know the double-precision form of the ES call.
inline void glClearDepthf(GLclampf depth) { glClearDepth(depth); }
