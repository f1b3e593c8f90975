// An independent model of the picture: rays cast through each pixel against the turned cube,
// in double precision, with the camera and projection the program uses.
#pragma once

#include <array>

#include "offscreen_gl.h"

// The face colour a ray through window point (x, y) meets first, or black.
Rgb referenceColourAt(double xrotDegrees, double yrotDegrees, int width, int height, double x, double y);

// The model-view matrix the frame should be drawn with: view x Rx(xrot) x Ry(yrot).
std::array<double, 16> referenceModelView(double xrotDegrees, double yrotDegrees);

struct FrameComparison {
    int mismatches = 0; // pixels away from any edge that differ from the model
    int edgePixels = 0; // pixels the model itself sees two colours in
    int firstMismatchX = -1, firstMismatchY = -1;
};

// Compares an image with the model pixel by pixel; only pixels an edge passes through may differ.
FrameComparison compareWithReference(const Image &image, double xrotDegrees, double yrotDegrees);
