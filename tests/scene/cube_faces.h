// The cube's faces as the vertex table gives them, and how a model-view matrix read back from GL
// turns them to the eye: which faces it sees and the outline each makes on the window.
#pragma once

#include <array>

#include "scene.h"

using Point = std::array<double, 3>;
using GlMatrix = std::array<float, 16>; // column-major, as GL reads it back

constexpr int kVerticesPerFace = 4;
constexpr int kFaceCount = kCubeVertexCount / kVerticesPerFace;

double dot(const Point &a, const Point &b);

// The normal the triangle of vertices first, second, third turns counter-clockwise around: it
// points to the side from which the triangle is seen so.
Point windingNormal(int first, int second, int third);

// The mean of a face's four vertices.
Point faceCentre(int face);

// Whether the face's front, the side its strip's first triangle turns counter-clockwise to, is
// turned to the eye, which sits at the origin of eye space.
bool facesTheEye(const GlMatrix &modelView, int face);

struct Outline {
    double area = 0, perimeter = 0; // in pixels
};

// The face's outline on a width x height window under the 45-degree projection.
Outline outlineOf(const GlMatrix &modelView, int face, int width, int height);
