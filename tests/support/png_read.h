// PNG files read back for comparison: 8-bit RGB or RGBA, such as writePng makes.
#pragma once

#include "image.h"

// False when the file is missing, unreadable or of another kind (an RGBA file is not read as RGB).
bool readPng(const char *path, Image *image);
bool readPng(const char *path, RgbaImage *image);
