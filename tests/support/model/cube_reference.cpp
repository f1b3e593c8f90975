// Ray casting against the unit cube, for checking rendered frames.
#include "cube_reference.h"

#include <array>
#include <cmath>
#include <limits>

#include "camera_model.h"
#include "cube_model.h"

using camera_model::kEyeDistance;
using camera_model::kPi;
using cube_model::kHalfEdge;

namespace {

Turn turnBy(double degrees)
{
    const double a = degrees * kPi / 180.0;
    return {std::cos(a), std::sin(a)};
}

void rotateX(const Turn &t, double v[3])
{
    const double y = t.c * v[1] - t.s * v[2], z = t.s * v[1] + t.c * v[2];
    v[1] = y;
    v[2] = z;
}

void rotateY(const Turn &t, double v[3])
{
    const double x = t.c * v[0] + t.s * v[2], z = -t.s * v[0] + t.c * v[2];
    v[0] = x;
    v[2] = z;
}

// The colour of the faces across the axis, as the cube model has them.
Rgb colourAcross(int axis)
{
    static const std::array<Rgb, 3> colours = [] {
        std::array<Rgb, 3> found{};
        for (int face = 0; face < cube_model::kFaceCount; ++face)
            found[cube_model::axisOfFace(face)] = cube_model::faceColour(face);
        return found;
    }();
    return colours[axis];
}

} // namespace

CubePose cubePoseOf(const Angles &angles)
{
    // The eye sits at the origin of eye space, which is (0, 0, kEyeDistance) before the cube is
    // turned.
    CubePose pose{turnBy(-angles.xrot), turnBy(-angles.yrot), {0.0, 0.0, kEyeDistance}, camera_model::focalLength()};
    rotateX(pose.undoX, pose.eye);
    rotateY(pose.undoY, pose.eye);
    return pose;
}

Rgb referenceColourAt(const CubePose &pose, int width, int height, double x, double y)
{
    const double aspect = static_cast<double>(width) / height;
    double direction[3] = {(2.0 * x / width - 1.0) * aspect / pose.focal, (2.0 * y / height - 1.0) / pose.focal,
                           -1.0};
    rotateX(pose.undoX, direction);
    rotateY(pose.undoY, direction);
    const double *origin = pose.eye;

    double entry = -std::numeric_limits<double>::infinity();
    double exit = std::numeric_limits<double>::infinity();
    int entryAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] == 0.0) {
            if (std::fabs(origin[axis]) > kHalfEdge)
                return kBlack;
            continue;
        }
        double near = (-kHalfEdge - origin[axis]) / direction[axis];
        double far = (kHalfEdge - origin[axis]) / direction[axis];
        if (near > far)
            std::swap(near, far);
        if (near > entry) {
            entry = near;
            entryAxis = axis;
        }
        exit = std::min(exit, far);
    }
    if (entryAxis < 0 || entry > exit || entry < 0.0)
        return kBlack;
    return colourAcross(entryAxis);
}

Matrix referenceModelView(const Angles &angles)
{
    // Column j of the matrix is where basis vector j goes; the view only moves it by -3 in z.
    const Turn aboutY = turnBy(angles.yrot), aboutX = turnBy(angles.xrot);
    Matrix m{};
    for (int column = 0; column < 3; ++column) {
        double v[3] = {0, 0, 0};
        v[column] = 1.0;
        rotateY(aboutY, v);
        rotateX(aboutX, v);
        for (int row = 0; row < 3; ++row)
            m[4 * column + row] = static_cast<float>(v[row]);
    }
    m[14] = static_cast<float>(-kEyeDistance);
    m[15] = 1.0f;
    return m;
}

FrameComparison compareWithReference(const RgbPicture &picture, const Angles &angles, int enoughMismatches)
{
    // Samples around the pixel centre: if the model sees another colour among them, an edge crosses
    // the pixel and either colour is a fair result of rasterization. Only a pixel that is not the
    // colour at its centre needs them.
    static const double corners[][2] = {{-0.25, -0.25}, {1.25, -0.25}, {-0.25, 1.25}, {1.25, 1.25}};
    const CubePose pose = cubePoseOf(angles);
    FrameComparison result;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const Rgb centre = referenceColourAt(pose, picture.width, picture.height, x + 0.5, y + 0.5);
            if (picture.at(x, y) == centre)
                continue;
            bool edge = false;
            for (const auto &c : corners)
                edge = edge ||
                       referenceColourAt(pose, picture.width, picture.height, x + c[0], y + c[1]) != centre;
            if (edge)
                continue;
            if (result.mismatches == 0) {
                result.firstMismatchX = x;
                result.firstMismatchY = y;
            }
            if (++result.mismatches >= enoughMismatches)
                return result;
        }
    }
    return result;
}

std::ostream &operator<<(std::ostream &out, const FrameComparison &comparison)
{
    return out << comparison.mismatches << " pixels differ from the model, the first at ("
               << comparison.firstMismatchX << ", " << comparison.firstMismatchY << ")";
}
