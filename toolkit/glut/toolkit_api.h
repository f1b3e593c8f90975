// The toolkit as the program sees it: freeglut's GLUT interface, whichever build of freeglut the
// program links (over GLX, WGL or EGL with OpenGL ES: its header picks the GL headers to match).
#pragma once

#include <GL/glut.h>
