// The cube the tests expect the program to draw, written out once apart from scene/: its vertex
// table as GL is to read it, and the colour of each pair of opposite faces.
#pragma once

#include "picture.h"

namespace cube_model {

constexpr int kFaceCount = 6;
constexpr int kVerticesPerFace = 4;
constexpr int kVertexCount = kFaceCount * kVerticesPerFace;
constexpr int kPairCount = kFaceCount / 2;

// Face by face, each a triangle strip wound counter-clockwise seen from outside: faces 0 and 1 on
// Z (face 0 the one at +0.5, turned to the eye before the cube turns), 2 and 3 on X, 4 and 5 on Y.
// clang-format off
inline constexpr float kVertices[kVertexCount][3] = {
    {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f},
    {-0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f},
    {-0.5f, -0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, {-0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f},
    {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 0.5f},
    {-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f},
    {-0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, -0.5f},
};
// clang-format on
// Half the cube's edge: vertex 3 is its corner (+, +, +).
constexpr double kHalfEdge = kVertices[3][0];

// Faces 2p and 2p + 1 are drawn in colour p, given to GL as RGBA: red, green, blue.
inline constexpr float kPairColours[kPairCount][4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};

// A face's colour as a picture holds it, eight bits a channel.
Rgb faceColour(int face);
// Whether a pixel has the colour of one of the faces.
bool isFaceColour(const Rgb &colour);
// The axis (0 for X, 1 for Y, 2 for Z) the face lies across: the one its four vertices share.
int axisOfFace(int face);

} // namespace cube_model
