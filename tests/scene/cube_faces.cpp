// Face centres, normals and outlines from the cube's vertex table, in double precision.
#include "cube_faces.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "camera_model.h"

namespace {

Point vertex(int index) { return {CubeVertices[index][0], CubeVertices[index][1], CubeVertices[index][2]}; }

Point minus(const Point &a, const Point &b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

Point crossed(const Point &a, const Point &b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// A point, or with w = 0 a direction, carried into eye space.
Point toEye(const Matrix &modelView, const Point &p, double w)
{
    Point result{};
    for (int row = 0; row < 3; ++row)
        result[row] = modelView[row] * p[0] + modelView[4 + row] * p[1] + modelView[8 + row] * p[2] +
                      modelView[12 + row] * w;
    return result;
}

struct Spot {
    double x, y; // in pixels from the window's lower left corner
};
using Corners = std::array<Spot, 4>;

// The face's corners on a width x height window under the 45-degree projection, in their order
// round the face: the strip's vertices 0, 1, 3, 2.
Corners cornersOnWindow(const Matrix &modelView, int face, int width, int height)
{
    const double focal = camera_model::focalLength(), aspect = static_cast<double>(width) / height;
    const int around[] = {0, 1, 3, 2};
    Corners corners;
    for (int i = 0; i < 4; ++i) {
        const Point p = toEye(modelView, vertex(kVerticesPerFace * face + around[i]), 1.0);
        corners[i] = {width / 2.0 * (1.0 + focal / aspect * p[0] / -p[2]),
                      height / 2.0 * (1.0 + focal * p[1] / -p[2])};
    }
    return corners;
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

double eyeHeightOverFace(const Matrix &modelView, int face)
{
    const int v = kVerticesPerFace * face;
    const Point normal = toEye(modelView, windingNormal(v, v + 1, v + 2), 0.0);
    // The eye is the origin: its offset from the face's centre is minus the centre.
    return -dot(normal, toEye(modelView, faceCentre(face), 1.0)) / std::sqrt(dot(normal, normal));
}

Outline outlineOf(const Matrix &modelView, int face, int width, int height)
{
    const Corners corners = cornersOnWindow(modelView, face, width, height);
    Outline outline;
    for (int i = 0; i < 4; ++i) {
        const Spot &a = corners[i], &b = corners[(i + 1) % 4];
        outline.area += (a.x * b.y - b.x * a.y) / 2.0;
        outline.perimeter += std::hypot(b.x - a.x, b.y - a.y);
    }
    outline.area = std::fabs(outline.area);
    return outline;
}

double distanceToAnEdge(const Matrix &modelView, int width, int height, double x, double y)
{
    double nearest = std::numeric_limits<double>::infinity();
    for (int face = 0; face < kFaceCount; ++face) {
        const Corners corners = cornersOnWindow(modelView, face, width, height);
        for (int i = 0; i < 4; ++i) {
            const Spot &a = corners[i], &b = corners[(i + 1) % 4];
            // The nearest point of the edge from a to b: its foot on the line, kept within the edge.
            const double dx = b.x - a.x, dy = b.y - a.y, squared = dx * dx + dy * dy;
            const double t =
                squared > 0.0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / squared, 0.0, 1.0) : 0.0;
            nearest = std::min(nearest, std::hypot(x - (a.x + t * dx), y - (a.y + t * dy)));
        }
    }
    return nearest;
}
