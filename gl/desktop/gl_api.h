// The GL and toolkit interface as the scene and camera see it, for desktop OpenGL with freeglut.
#pragma once

#include <GL/glut.h>

// Desktop GL 1.x headers only know the double-precision form of the ES call.
inline void glClearDepthf(GLclampf depth) { glClearDepth(depth); }
