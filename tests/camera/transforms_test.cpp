// perspective, lookAt and reshape, run in a real OpenGL ES 1.1 context and read back from it.
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "camera.h"
#include "camera_model.h"
#include "camera_steps.h"
#include "offscreen_fixture.h"

namespace {

using camera_steps::kIdentity;

class Transforms : public OffscreenGlTest {
protected:
    void SetUp() override { openContext(64, 64); }
};

void expectNear(const Matrix &actual, const Matrix &expected, float tolerance)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "index " << i;
}

TEST_F(Transforms, PerspectiveOf45DegreesSquare)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    perspective(45.0f, 1.0f, 1.0f, 100.0f);
    const Matrix m = readMatrix(GL_PROJECTION_MATRIX);

    // Worked out once apart from any C++: in Python, every product, sum and quotient rounded to
    // single precision through struct, sin and cos from the same C library. cot(22.5 degrees) is
    // 2.41421356; the single-precision steps give the float just below it.
    Matrix expected = kIdentity;
    expected[0] = expected[5] = 0x1.3504f2p+1f;
    expected[10] = -0x1.052bf6p+0f;
    expected[11] = -1.0f;
    expected[14] = -0x1.0295fap+1f;
    expected[15] = 0.0f;
    EXPECT_EQ(m, expected);
    EXPECT_EQ(camera_steps::perspective(45.0f, 1.0f, 1.0f, 100.0f), expected);
}

struct Projection {
    float fovy, aspect, zNear, zFar;
};

TEST_F(Transforms, PerspectiveFollowsTheStepsBitForBit)
{
    // Rows where a step done another way shows in the bits: the half angle kept in double (45
    // degrees), the cotangent as 1/tan (90, 30) or divided in single precision (30), index 10
    // divided by deltaZ (2..7, 0.25..3), index 14 as -2 n f / deltaZ (1.5..20).
    const Projection cases[] = {
        {45.0f, 1.0f, 1.0f, 100.0f}, {90.0f, 1.0f, 2.0f, 7.0f},  {45.0f, 2.0f, 1.5f, 20.0f},
        {30.0f, 0.75f, 0.25f, 3.0f}, {90.0f, 2.0f, 0.5f, 10.0f},
    };
    glMatrixMode(GL_PROJECTION);
    for (const Projection &c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.fovy << " degrees, aspect " << c.aspect << ", " << c.zNear << ".." << c.zFar);
        glLoadIdentity();
        perspective(c.fovy, c.aspect, c.zNear, c.zFar);
        const Matrix m = readMatrix(GL_PROJECTION_MATRIX);
        EXPECT_EQ(m, camera_steps::perspective(c.fovy, c.aspect, c.zNear, c.zFar));

        // And it is the classic projection, to within the single-precision steps.
        const double focal = 1.0 / std::tan(c.fovy / 2.0 * camera_model::kPi / 180.0);
        const double depth = static_cast<double>(c.zFar) - c.zNear;
        EXPECT_NEAR(m[0], focal / c.aspect, 1e-6 * focal / c.aspect);
        EXPECT_NEAR(m[5], focal, 1e-6 * focal);
        EXPECT_NEAR(m[10], -(c.zFar + c.zNear) / depth, 1e-6 * (c.zFar + c.zNear) / depth);
        EXPECT_NEAR(m[14], -2.0 * c.zNear * c.zFar / depth, 1e-6 * 2.0 * c.zNear * c.zFar / depth);
    }
}

TEST_F(Transforms, PerspectiveMultipliesOntoTheCurrentMatrix)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glTranslatef(1.0f, 2.0f, 3.0f);
    perspective(45.0f, 1.0f, 1.0f, 100.0f);
    const Matrix m = readMatrix(GL_PROJECTION_MATRIX);
    // Translation times projection: column 2 gains the translation times -1.
    EXPECT_FLOAT_EQ(m[8], -1.0f);
    EXPECT_FLOAT_EQ(m[9], -2.0f);
    EXPECT_FLOAT_EQ(m[10], -1.0202020f - 3.0f);
}

struct DegenerateProjection {
    const char *name;
    float fovy, aspect, zNear, zFar;
};

TEST_F(Transforms, DegeneratePerspectiveLeavesTheMatrixUnchanged)
{
    const DegenerateProjection cases[] = {
        {"near equals far", 45.0f, 1.0f, 5.0f, 5.0f},
        {"zero field of view", 0.0f, 1.0f, 1.0f, 100.0f},
        {"zero aspect", 45.0f, 0.0f, 1.0f, 100.0f},
        {"negative zero aspect", 45.0f, -0.0f, 1.0f, 100.0f},
    };
    glMatrixMode(GL_PROJECTION);
    for (const DegenerateProjection &c : cases) {
        SCOPED_TRACE(c.name);
        const Matrix before = loadDistinctMatrix();
        perspective(c.fovy, c.aspect, c.zNear, c.zFar);
        EXPECT_EQ(readMatrix(GL_PROJECTION_MATRIX), before);
    }
}

TEST_F(Transforms, LookAtFromThePositiveZAxisIsATranslation)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    lookAt(0, 0, 3, 0, 0, 0, 0, 1, 0);
    Matrix expected = kIdentity;
    expected[14] = -3.0f;
    EXPECT_EQ(readMatrix(GL_MODELVIEW_MATRIX), expected);
}

// The view matrix as the classic definition gives it, in double precision.
Matrix referenceLookAt(double ex, double ey, double ez, double cx, double cy, double cz, double ux, double uy,
                       double uz)
{
    double f[3] = {cx - ex, cy - ey, cz - ez};
    const double fl = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
    for (double &c : f)
        c /= fl;
    double s[3] = {f[1] * uz - f[2] * uy, f[2] * ux - f[0] * uz, f[0] * uy - f[1] * ux};
    const double sl = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
    for (double &c : s)
        c /= sl;
    const double u[3] = {s[1] * f[2] - s[2] * f[1], s[2] * f[0] - s[0] * f[2], s[0] * f[1] - s[1] * f[0]};
    const double rows[3][3] = {{s[0], s[1], s[2]}, {u[0], u[1], u[2]}, {-f[0], -f[1], -f[2]}};
    const double eye[3] = {ex, ey, ez};
    Matrix m = kIdentity;
    for (int row = 0; row < 3; ++row) {
        double translation = 0;
        for (int column = 0; column < 3; ++column) {
            m[4 * column + row] = static_cast<float>(rows[row][column]);
            translation -= rows[row][column] * eye[column];
        }
        m[12 + row] = static_cast<float>(translation);
    }
    return m;
}

TEST_F(Transforms, LookAtFollowsTheStepsAndIsTheClassicViewMatrix)
{
    struct View {
        float e[3], c[3], u[3];
    };
    const View views[] = {
        {{1, 2, 3}, {0, 0, 0}, {0, 1, 0}},
        {{-4, 0.5f, 2}, {1, -1, 0.25f}, {0, 1, 0}},
        {{0, 5, 0.001f}, {0, 0, 0}, {0, 0, -1}},
        // An up vector that is not unit length and not square to the line of sight.
        {{2, 2, 2}, {0, 0, 0}, {0.3f, 4, 0.2f}},
        {{0, 0, 0}, {2, 3, 6}, {1, -2, 0.5f}},
    };
    glMatrixMode(GL_MODELVIEW);
    for (const View &v : views) {
        SCOPED_TRACE(::testing::Message() << "eye " << v.e[0] << "," << v.e[1] << "," << v.e[2]);
        glLoadIdentity();
        lookAt(v.e[0], v.e[1], v.e[2], v.c[0], v.c[1], v.c[2], v.u[0], v.u[1], v.u[2]);
        const Matrix m = readMatrix(GL_MODELVIEW_MATRIX);
        // The rotation is lookAt's own arithmetic, to the bit; the translation column is GL's.
        const Matrix rotation = camera_steps::lookAtRotation(
            {v.e[0], v.e[1], v.e[2]}, {v.c[0], v.c[1], v.c[2]}, {v.u[0], v.u[1], v.u[2]});
        for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15})
            EXPECT_EQ(m[i], rotation[i]) << "index " << i;
        expectNear(m, referenceLookAt(v.e[0], v.e[1], v.e[2], v.c[0], v.c[1], v.c[2], v.u[0], v.u[1], v.u[2]),
                   2e-6f);
    }
}

TEST_F(Transforms, LookAtWithoutADirectionGivesZeroRows)
{
    struct Degenerate {
        const char *name;
        float e[3], c[3], u[3];
        int zeroRowCount; // rows 0 up to this one are zero
    };
    // Eye on the centre: no line of sight, so side, up and back are all zero.
    // Up along the line of sight: no side, hence no up either; the back row survives.
    const Degenerate cases[] = {
        {"eye on centre", {1, 1, 1}, {1, 1, 1}, {0, 1, 0}, 3},
        {"up along sight", {0, 3, 0}, {0, 0, 0}, {0, 1, 0}, 2},
    };
    glMatrixMode(GL_MODELVIEW);
    for (const Degenerate &d : cases) {
        SCOPED_TRACE(d.name);
        glLoadIdentity();
        lookAt(d.e[0], d.e[1], d.e[2], d.c[0], d.c[1], d.c[2], d.u[0], d.u[1], d.u[2]);
        const Matrix m = readMatrix(GL_MODELVIEW_MATRIX);
        for (int row = 0; row < d.zeroRowCount; ++row)
            for (int column = 0; column < 3; ++column)
                EXPECT_EQ(m[4 * column + row], 0.0f) << "row " << row << " column " << column;
        for (float element : m)
            EXPECT_TRUE(std::isfinite(element));
    }
}

TEST_F(Transforms, ReshapeSetsViewportProjectionAndLeavesIdentityModelView)
{
    const std::pair<int, int> sizes[] = {{300, 300}, {640, 480}, {200, 800}, {1, 1},
                                         {500, 0},   {0, 0},     {0, 240}};
    for (const auto &[width, height] : sizes) {
        SCOPED_TRACE(::testing::Message() << width << "x" << height);
        glMatrixMode(GL_MODELVIEW);
        loadDistinctMatrix();
        glMatrixMode(GL_PROJECTION);
        loadDistinctMatrix();

        reshape(width, height);

        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[0], 0);
        EXPECT_EQ(viewport[1], 0);
        EXPECT_EQ(viewport[2], width);
        EXPECT_EQ(viewport[3], height);
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW);
        EXPECT_EQ(readMatrix(GL_MODELVIEW_MATRIX), kIdentity);

        // No height is given the aspect of one pixel's height; no width, an aspect of 0, which
        // leaves the projection the identity.
        EXPECT_EQ(readMatrix(GL_PROJECTION_MATRIX),
                  camera_steps::reshapeProjection(width, height == 0 ? 1 : height));
        if (width == 0) {
            EXPECT_EQ(readMatrix(GL_PROJECTION_MATRIX), kIdentity);
        }
    }
}

} // namespace
