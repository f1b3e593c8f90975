// perspective and lookAt: the projection and view matrices, multiplied onto the current GL matrix.
#include "camera.h"

#include <cmath>

#include "gl_api.h"

namespace {

// Half a degree in radians, rounded once to single precision: fovy times this is half the
// field of view in one multiplication.
constexpr float kHalfDegreeInRadians = static_cast<float>(3.14159265358979323846 / 360.0);

} // namespace

void perspective(float fovy, float aspect, float zNear, float zFar)
{
    const float deltaZ = zFar - zNear;
    const float radians = fovy * kHalfDegreeInRadians;
    const float sine = static_cast<float>(std::sin(static_cast<double>(radians)));
    if (deltaZ == 0.0f || sine == 0.0f || aspect == 0.0f)
        return;
    const float cotangent = static_cast<float>(std::cos(static_cast<double>(radians)) / sine);

    Mat4 m;
    makeIdentity(m);
    m[0] = cotangent / aspect;
    m[5] = cotangent;
    const float inv = 1.0f / deltaZ;
    m[10] = -((zNear + zFar) * inv);
    m[11] = -1.0f;
    m[14] = ((inv * zNear) * zFar) * -2.0f;
    m[15] = 0.0f;
    glMultMatrixf(m);
}

void lookAt(float eyeX, float eyeY, float eyeZ, float centerX, float centerY, float centerZ, float upX,
            float upY, float upZ)
{
    Vec3 forward = {centerX - eyeX, centerY - eyeY, centerZ - eyeZ};
    normalize(forward);
    const Vec3 up = {upX, upY, upZ};
    Vec3 side;
    cross(forward, up, side);
    normalize(side);
    Vec3 trueUp;
    cross(side, forward, trueUp);

    // Rows 0, 1 and 2 are side, up and the backward direction.
    Mat4 m;
    makeIdentity(m);
    m[0] = side.x;
    m[4] = side.y;
    m[8] = side.z;
    m[1] = trueUp.x;
    m[5] = trueUp.y;
    m[9] = trueUp.z;
    m[2] = -forward.x;
    m[6] = -forward.y;
    m[10] = -forward.z;
    glMultMatrixf(m);
    glTranslatef(-eyeX, -eyeY, -eyeZ);
}
