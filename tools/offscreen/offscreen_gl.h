// An offscreen OpenGL ES 1.1 context (EGL pbuffer on Mesa's llvmpipe, no window system) and pixel
// read-back.
#pragma once

#include "picture.h"

// Makes a width x height pbuffer with a depth buffer and a GLES 1 context current on it, in
// place of any earlier one.
// Returns false, with a reason in *error, when the platform cannot provide one or when it would not
// be llvmpipe that renders.
bool openOffscreenGl(int width, int height, const char **error);
void closeOffscreenGl();

// The current context's width x height picture: with GL's alpha, or without it.
RgbaPicture readRgbaFrame(int width, int height);
RgbPicture readFrame(int width, int height);
