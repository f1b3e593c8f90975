// Identity, normalization and cross product, in single precision.
#include "vector_math.h"

#include <cmath>

void makeIdentity(Mat4 &m)
{
    for (float &element : m)
        element = 0.0f;
    m[0] = m[5] = m[10] = m[15] = 1.0f;
}

void normalize(Vec3 &v)
{
    float r = (v.x * v.x + v.y * v.y) + v.z * v.z;
    r = static_cast<float>(std::sqrt(static_cast<double>(r)));
    // Also taken when the squares of tiny components underflow to zero, as for 1e-30; dividing
    // would give infinity.
    if (r == 0.0f)
        return;
    const float s = 1.0f / r;
    v.x = v.x * s;
    v.y = v.y * s;
    v.z = v.z * s;
}

void cross(const Vec3 &a, const Vec3 &b, Vec3 &out)
{
    // Right-handed: (1, 0, 0) x (0, 1, 0) gives (0, 0, 1), and parallel inputs give zero.
    out.x = a.y * b.z - a.z * b.y;
    out.y = a.z * b.x - a.x * b.z;
    out.z = a.x * b.y - a.y * b.x;
}
