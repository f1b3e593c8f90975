// The GL and toolkit interface as the scene and camera see it, for OpenGL ES 1.1 without a window:
// offscreen builds supply the two presentation calls of the toolkit themselves.
#pragma once

#include <GLES/gl.h>

extern "C" {
void glutSwapBuffers(void);
void glutPostRedisplay(void);
}
