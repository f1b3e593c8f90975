// The camera's arithmetic followed step by step with code of its own, for comparing camera/'s
// results bit for bit: single precision throughout, except sine, cosine, square root and the
// division that forms the cotangent, which run in double and are rounded back at once.
#pragma once

#include <array>
#include <cmath>

#include "camera_model.h"
#include "matrix.h"

namespace camera_steps {

using Vector = std::array<float, 3>;
using ::Matrix; // the tests' one matrix, by the name this header has long given it

constexpr Matrix kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A library call's double result, rounded back to single precision at once.
inline float single(double value) { return static_cast<float>(value); }

inline Vector normalized(const Vector &v)
{
    const float squared = (v[0] * v[0] + v[1] * v[1]) + v[2] * v[2];
    const float length = single(std::sqrt(static_cast<double>(squared)));
    if (length == 0.0f)
        return v;
    const float scale = 1.0f / length;
    return {v[0] * scale, v[1] * scale, v[2] * scale};
}

inline Vector cross(const Vector &a, const Vector &b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// The projection as multiplied onto the identity; degenerate inputs leave the identity.
inline Matrix perspective(float fovy, float aspect, float zNear, float zFar)
{
    const float halfDegree = single(camera_model::kPi / 360.0);
    const float deltaZ = zFar - zNear;
    const float halfAngle = fovy * halfDegree;
    const float sine = single(std::sin(static_cast<double>(halfAngle)));
    if (deltaZ == 0.0f || sine == 0.0f || aspect == 0.0f)
        return kIdentity;
    const float cotangent = single(std::cos(static_cast<double>(halfAngle)) / static_cast<double>(sine));
    const float inverseDepth = 1.0f / deltaZ;
    Matrix m = kIdentity;
    m[0] = cotangent / aspect;
    m[5] = cotangent;
    m[10] = -((zNear + zFar) * inverseDepth);
    m[11] = -1.0f;
    m[14] = ((inverseDepth * zNear) * zFar) * -2.0f;
    m[15] = 0.0f;
    return m;
}

// The projection reshape sets for a width x height window; height must not be 0.
inline Matrix reshapeProjection(int width, int height)
{
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    return perspective(static_cast<float>(camera_model::kFieldOfViewDegrees), aspect,
                       static_cast<float>(camera_model::kNearPlane),
                       static_cast<float>(camera_model::kFarPlane));
}

// The rotation of the viewing transform, before GL's translation by -eye: rows side, up, -forward.
inline Matrix lookAtRotation(const Vector &eye, const Vector &centre, const Vector &up)
{
    const Vector forward = normalized({centre[0] - eye[0], centre[1] - eye[1], centre[2] - eye[2]});
    const Vector side = normalized(cross(forward, up));
    const Vector trueUp = cross(side, forward);
    Matrix m = kIdentity;
    for (int column = 0; column < 3; ++column) {
        m[4 * column] = side[column];
        m[4 * column + 1] = trueUp[column];
        m[4 * column + 2] = -forward[column];
    }
    return m;
}

} // namespace camera_steps
