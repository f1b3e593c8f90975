// The cube's faces as the vertex table gives them, and how a model-view matrix read back from GL
// turns them to the eye: which faces it sees, the outline each makes on the window and where
// their edges fall.
#pragma once

#include <array>

#include "cube_model.h"
#include "matrix.h"
#include "scene.h"

using Point = std::array<double, 3>;

using cube_model::kFaceCount;
using cube_model::kVerticesPerFace;
static_assert(kCubeVertexCount == cube_model::kVertexCount, "the vertex table holds the model's faces");

double dot(const Point &a, const Point &b);

// The normal the triangle of vertices first, second, third turns counter-clockwise around: it
// points to the side from which the triangle is seen so.
Point windingNormal(int first, int second, int third);

// The mean of a face's four vertices.
Point faceCentre(int face);

// How far the eye, at the origin of eye space, lies from the face's plane on the side of its front
// (the side its strip's first triangle turns counter-clockwise to); negative behind it. The face
// is turned to the eye when this is positive, and seen edge-on when it is 0.
double eyeHeightOverFace(const Matrix &modelView, int face);

struct Outline {
    double area = 0, perimeter = 0; // in pixels
};

// The face's outline on a width x height window under the 45-degree projection.
Outline outlineOf(const Matrix &modelView, int face, int width, int height);

// How far, in pixels, the window point (x, y) lies from the nearest edge of any face.
double distanceToAnEdge(const Matrix &modelView, int width, int height, double x, double y);
