// The program's camera as the tests model the pictures, in double precision, written out once and
// independently of camera/: the vertical field of view, the near and far planes and how far the eye
// is from the cube's centre. camera_reference.py reads these constants from here for the camera's
// exact matrices.
#pragma once

#include <cmath>

#include "cube_model.h"

namespace camera_model {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFieldOfViewDegrees = 45.0;
constexpr double kNearPlane = 1.0;
constexpr double kFarPlane = 100.0;
constexpr double kEyeDistance = 3.0;

// cot(fovy / 2): how far from the eye the projection plane lies that spans [-1, 1] vertically.
inline double focalLength() { return 1.0 / std::tan(kFieldOfViewDegrees / 2.0 * kPi / 180.0); }

// Half the height, in pixels of a window height pixels tall, of the front face seen head-on: it
// lies kEyeDistance - kHalfEdge from the eye.
inline double frontFaceHalfHeightPixels(int height)
{
    using cube_model::kHalfEdge;
    return kHalfEdge / (kEyeDistance - kHalfEdge) * focalLength() * height / 2.0;
}

// Radius in pixels of the outline of a sphere of the given radius about the cube's centre: the
// cube always covers that of its inscribed sphere and never leaves that of its circumscribed one.
inline double sphereOutlineRadiusPixels(double radius, int height)
{
    return focalLength() * std::tan(std::asin(radius / kEyeDistance)) * height / 2.0;
}

} // namespace camera_model
