// The GL interface as the scene and camera see it, for OpenGL ES 1.1, whose Common profile has
// every call they make under its own name.
#pragma once

#include <GLES/gl.h>
