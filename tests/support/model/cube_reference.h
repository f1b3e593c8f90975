// An independent model of the picture: rays cast through each pixel against the turned cube,
// in double precision, with the camera and projection the program uses.
#pragma once

#include <limits>
#include <ostream>

#include "picture.h"
#include "matrix.h"

// How the cube is turned, in degrees: about Y by yrot, then about X by xrot.
struct Angles {
    double xrot, yrot;
};

// A turn about one axis, its cosine and sine.
struct Turn {
    double c, s;
};

// The cube turned by some angles as every ray through a picture sees it, worked out once for the
// hundreds of thousands of rays a picture casts: the turns back from eye space into the cube's
// own frame (the inverse of Rx(xrot) Ry(yrot)), and the eye there.
struct CubePose {
    Turn undoX, undoY;
    double eye[3];
    double focal;
};
CubePose cubePoseOf(const Angles &angles);

// The face colour a ray through window point (x, y) meets first, or black.
Rgb referenceColourAt(const CubePose &pose, int width, int height, double x, double y);

// The model-view matrix the frame should be drawn with: view x Rx(xrot) x Ry(yrot), worked out in
// double precision and rounded once.
Matrix referenceModelView(const Angles &angles);

struct FrameComparison {
    int mismatches = 0; // pixels away from any edge that differ from the model
    int firstMismatchX = -1, firstMismatchY = -1;
};

// Compares a picture with the model pixel by pixel; only pixels an edge passes through may differ.
// It stops once it has found enoughMismatches, where that is all a caller needs to know.
FrameComparison compareWithReference(const RgbPicture &picture, const Angles &angles,
                                     int enoughMismatches = std::numeric_limits<int>::max());
// For a failure's message: how many pixels differ, and the first.
std::ostream &operator<<(std::ostream &out, const FrameComparison &comparison);
