// The cube model's colours as pictures hold them, and its faces' axes, read from its table.
#include "cube_model.h"

namespace cube_model {

Rgb faceColour(int face)
{
    const float *rgba = kPairColours[face / 2];
    const auto channel = [](float value) { return static_cast<std::uint8_t>(value * 255.0f); };
    return {channel(rgba[0]), channel(rgba[1]), channel(rgba[2])};
}

bool isFaceColour(const Rgb &colour)
{
    for (int face = 0; face < kFaceCount; ++face)
        if (colour == faceColour(face))
            return true;
    return false;
}

int axisOfFace(int face)
{
    const float(*vertices)[3] = &kVertices[face * kVerticesPerFace];
    for (int axis = 0; axis < 3; ++axis) {
        bool shared = true;
        for (int i = 1; i < kVerticesPerFace; ++i)
            shared = shared && vertices[i][axis] == vertices[0][axis];
        if (shared)
            return axis;
    }
    return -1;
}

} // namespace cube_model
