// perspective, lookAt and reshape, run in a real OpenGL ES 1.1 context and read back from it.
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "camera.h"
#include "offscreen_fixture.h"

namespace {

using Matrix = std::array<float, 16>;

constexpr Matrix kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

class Transforms : public OffscreenGlTest {
protected:
    void SetUp() override { openContext(64, 64); }

    // Loads a matrix with no zero element, so that any multiplication would show.
    static Matrix loadDistinctMatrix()
    {
        Matrix m;
        for (int i = 0; i < 16; ++i)
            m[i] = static_cast<float>(i + 2) * 0.5f;
        glLoadMatrixf(m.data());
        return m;
    }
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

    EXPECT_FLOAT_EQ(m[0], 2.4142135f);
    EXPECT_FLOAT_EQ(m[5], 2.4142135f);
    EXPECT_FLOAT_EQ(m[10], -1.0202020f);
    EXPECT_EQ(m[11], -1.0f);
    EXPECT_FLOAT_EQ(m[14], -2.0202020f);
    EXPECT_EQ(m[15], 0.0f);
    for (int i : {1, 2, 3, 4, 6, 7, 8, 9, 12, 13})
        EXPECT_EQ(m[i], 0.0f) << "index " << i;
}

TEST_F(Transforms, PerspectiveDividesTheFocalLengthByTheAspect)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    perspective(90.0f, 2.0f, 0.5f, 10.0f);
    const Matrix m = readMatrix(GL_PROJECTION_MATRIX);
    EXPECT_FLOAT_EQ(m[5], 1.0f);
    EXPECT_FLOAT_EQ(m[0], 0.5f);
    EXPECT_FLOAT_EQ(m[10], -10.5f / 9.5f);
    EXPECT_FLOAT_EQ(m[14], -10.0f / 9.5f);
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
Matrix referenceLookAt(double ex, double ey, double ez, double cx, double cy, double cz,
                       double ux, double uy, double uz)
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

TEST_F(Transforms, LookAtMatchesTheClassicViewMatrix)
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
    };
    glMatrixMode(GL_MODELVIEW);
    for (const View &v : views) {
        glLoadIdentity();
        lookAt(v.e[0], v.e[1], v.e[2], v.c[0], v.c[1], v.c[2], v.u[0], v.u[1], v.u[2]);
        expectNear(readMatrix(GL_MODELVIEW_MATRIX),
                   referenceLookAt(v.e[0], v.e[1], v.e[2], v.c[0], v.c[1], v.c[2], v.u[0], v.u[1], v.u[2]),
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

struct ReshapeCase {
    int width, height;
    float expectedAspect; // 0: the projection stays the identity
};

TEST_F(Transforms, ReshapeSetsViewportProjectionAndLeavesIdentityModelView)
{
    const ReshapeCase cases[] = {
        {300, 300, 1.0f}, {640, 480, 640.0f / 480.0f}, {200, 800, 0.25f}, {1, 1, 1.0f},
        {500, 0, 500.0f}, {0, 0, 0.0f}, {0, 240, 0.0f},
    };
    for (const ReshapeCase &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        glMatrixMode(GL_MODELVIEW);
        loadDistinctMatrix();
        glMatrixMode(GL_PROJECTION);
        loadDistinctMatrix();

        reshape(c.width, c.height);

        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[0], 0);
        EXPECT_EQ(viewport[1], 0);
        EXPECT_EQ(viewport[2], c.width);
        EXPECT_EQ(viewport[3], c.height);
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW);
        EXPECT_EQ(readMatrix(GL_MODELVIEW_MATRIX), kIdentity);

        const Matrix projection = readMatrix(GL_PROJECTION_MATRIX);
        for (float element : projection)
            EXPECT_TRUE(std::isfinite(element));
        if (c.expectedAspect == 0.0f) {
            EXPECT_EQ(projection, kIdentity);
        } else {
            EXPECT_FLOAT_EQ(projection[5], 2.4142135f);
            EXPECT_FLOAT_EQ(projection[0], 2.4142135f / c.expectedAspect);
            EXPECT_FLOAT_EQ(projection[10], -1.0202020f);
            EXPECT_EQ(projection[11], -1.0f);
            EXPECT_FLOAT_EQ(projection[14], -2.0202020f);
            EXPECT_EQ(projection[15], 0.0f);
        }
    }
}

} // namespace
