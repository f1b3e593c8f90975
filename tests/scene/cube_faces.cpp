// Face centres, normals and outlines from the cube's vertex table, in double precision.
#include "cube_faces.h"

#include <cmath>

#include "camera_model.h"

namespace {

Point vertex(int index) { return {CubeVertices[index][0], CubeVertices[index][1], CubeVertices[index][2]}; }

Point minus(const Point &a, const Point &b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

Point crossed(const Point &a, const Point &b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// A point, or with w = 0 a direction, carried into eye space.
Point toEye(const GlMatrix &modelView, const Point &p, double w)
{
    Point result{};
    for (int row = 0; row < 3; ++row)
        result[row] = modelView[row] * p[0] + modelView[4 + row] * p[1] + modelView[8 + row] * p[2] +
                      modelView[12 + row] * w;
    return result;
}

} // namespace

double dot(const Point &a, const Point &b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

Point windingNormal(int first, int second, int third)
{
    return crossed(minus(vertex(second), vertex(first)), minus(vertex(third), vertex(first)));
}

Point faceCentre(int face)
{
    Point centre{};
    for (int i = 0; i < kVerticesPerFace; ++i)
        for (int axis = 0; axis < 3; ++axis)
            centre[axis] += CubeVertices[kVerticesPerFace * face + i][axis] / kVerticesPerFace;
    return centre;
}

bool facesTheEye(const GlMatrix &modelView, int face)
{
    const int v = kVerticesPerFace * face;
    // Seen from the eye, the front turns to it when the normal points back along the line of sight.
    return dot(toEye(modelView, windingNormal(v, v + 1, v + 2), 0.0), toEye(modelView, faceCentre(face), 1.0)) < 0.0;
}

Outline outlineOf(const GlMatrix &modelView, int face, int width, int height)
{
    const double focal = camera_model::focalLength(), aspect = static_cast<double>(width) / height;
    // The strip's vertices 0, 1, 3, 2 go round the face.
    const int around[] = {0, 1, 3, 2};
    double x[4], y[4];
    for (int i = 0; i < 4; ++i) {
        const Point p = toEye(modelView, vertex(kVerticesPerFace * face + around[i]), 1.0);
        x[i] = width / 2.0 * (1.0 + focal / aspect * p[0] / -p[2]);
        y[i] = height / 2.0 * (1.0 + focal * p[1] / -p[2]);
    }
    Outline outline;
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        outline.area += (x[i] * y[j] - x[j] * y[i]) / 2.0;
        outline.perimeter += std::hypot(x[j] - x[i], y[j] - y[i]);
    }
    outline.area = std::fabs(outline.area);
    return outline;
}
