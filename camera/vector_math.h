// Vector and matrix types of the camera and the pure helpers that build them.
#pragma once

struct Vec3 {
    float x, y, z;
};

// Column-major: row i, column j at index 4j + i, the layout glMultMatrixf takes.
typedef float Mat4[16];

void makeIdentity(Mat4 &m);

// Scales v to unit length in place; a zero vector is left as it is.
void normalize(Vec3 &v);

// out = a x b. out must not be a or b: it is written while they are still read.
void cross(const Vec3 &a, const Vec3 &b, Vec3 &out);
