// The cube scene rendered through real OpenGL ES 1.1 (Mesa, offscreen) and read back.
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "camera.h"
#include "cube_reference.h"
#include "offscreen_fixture.h"
#include "scene.h"
#include "toolkit_stand_in.h"

namespace {

// Projected half edge of the front face at rest, as a fraction of half the window's height:
// the face is 2.5 units from the eye and the focal length is cot(22.5 degrees).
const double kFrontFaceHalfHeight = 0.5 / 2.5 / std::tan(22.5 * 3.14159265358979323846 / 180.0);

class Scene : public OffscreenGlTest {
protected:
    void startScene(int width, int height)
    {
        openContext(width, height);
        xrot = 0.0f;
        yrot = 0.0f;
        swapBuffersCalls = 0;
        postRedisplayCalls = 0;
        init();
        reshape(width, height);
    }

    void idleTimes(int n)
    {
        for (int i = 0; i < n; ++i)
            idle();
    }
};

// The first and last pixel whose centres fall inside [centre - half, centre + half].
void expectedSpan(double centre, double half, int *first, int *last)
{
    *first = static_cast<int>(std::ceil(centre - half - 0.5));
    *last = static_cast<int>(std::floor(centre + half - 0.5));
}

void expectCentredRedSquare(const Image &image)
{
    const DrawnBounds box = drawnBounds(image);
    const double half = kFrontFaceHalfHeight * image.height / 2.0;
    int left, right, bottom, top;
    expectedSpan(image.width / 2.0, half, &left, &right);
    expectedSpan(image.height / 2.0, half, &bottom, &top);
    EXPECT_NEAR(box.left, left, 1);
    EXPECT_NEAR(box.right, right, 1);
    EXPECT_NEAR(box.bottom, bottom, 1);
    EXPECT_NEAR(box.top, top, 1);
    // Square to the pixel, and filled: every coloured pixel is red and lies in the box.
    EXPECT_EQ(box.right - box.left, box.top - box.bottom);
    EXPECT_EQ(box.count, box.area());
    for (int y = box.bottom; y <= box.top; ++y)
        for (int x = box.left; x <= box.right; ++x)
            ASSERT_EQ(image.at(x, y), kRed) << x << "," << y;
}

TEST_F(Scene, FirstFrameIsARedSquareCentredOnBlack)
{
    startScene(300, 300);
    display();
    expectCentredRedSquare(frame());
    EXPECT_EQ(swapBuffersCalls, 1);
    EXPECT_EQ(postRedisplayCalls, 0);
}

TEST_F(Scene, WideAndTallWindowsKeepTheCubeSquare)
{
    for (const auto &size : {std::pair<int, int>{600, 300}, {320, 240}, {240, 400}}) {
        SCOPED_TRACE(::testing::Message() << size.first << "x" << size.second);
        startScene(size.first, size.second);
        display();
        expectCentredRedSquare(frame());
    }
}

TEST_F(Scene, InitSetsTheRenderStateForEveryFrame)
{
    startScene(64, 64);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    GLint value = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &value);
    EXPECT_EQ(value, GL_LEQUAL);
    glGetIntegerv(GL_SHADE_MODEL, &value);
    EXPECT_EQ(value, GL_FLAT);
    glGetIntegerv(GL_VERTEX_ARRAY_SIZE, &value);
    EXPECT_EQ(value, 3);
    glGetIntegerv(GL_VERTEX_ARRAY_STRIDE, &value);
    EXPECT_EQ(value, 0);
    void *pointer = nullptr;
    glGetPointerv(GL_VERTEX_ARRAY_POINTER, &pointer);
    EXPECT_EQ(pointer, static_cast<const void *>(CubeVertices));
    GLfloat clear[4] = {1, 1, 1, 1};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(clear[0] + clear[1] + clear[2] + clear[3], 0.0f);
    GLfloat depth = 0;
    glGetFloatv(GL_DEPTH_CLEAR_VALUE, &depth);
    EXPECT_EQ(depth, 1.0f);
}

TEST_F(Scene, IdleStepsTwoAndThreeDegreesAndAsksForOneRedraw)
{
    startScene(64, 64);
    for (int n = 1; n <= 400; ++n) {
        idle();
        ASSERT_EQ(xrot, static_cast<float>((2 * n) % 360)) << "after " << n;
        ASSERT_EQ(yrot, static_cast<float>((3 * n) % 360)) << "after " << n;
        ASSERT_EQ(postRedisplayCalls, n);
    }
    EXPECT_EQ(swapBuffersCalls, 0);
}

TEST_F(Scene, AfterNIdleCallsTheFrameIsTheCubeTurnedBy2nAnd3n)
{
    const int steps[] = {1, 7, 15, 30, 45, 61, 100, 119, 180, 240, 359, 1000};
    startScene(300, 300);
    int done = 0;
    for (int n : steps) {
        idleTimes(n - done);
        done = n;
        display();
        const double xDegrees = (2 * n) % 360, yDegrees = (3 * n) % 360;
        SCOPED_TRACE(::testing::Message() << "n = " << n << " (" << xDegrees << ", " << yDegrees << ")");

        const auto modelView = readMatrix(GL_MODELVIEW_MATRIX);
        const auto expected = referenceModelView(xDegrees, yDegrees);
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(modelView[i], expected[i], 1e-5) << "index " << i;

        const FrameComparison comparison = compareWithReference(frame(), xDegrees, yDegrees);
        EXPECT_EQ(comparison.mismatches, 0)
            << "first at " << comparison.firstMismatchX << "," << comparison.firstMismatchY;
    }
    EXPECT_EQ(swapBuffersCalls, static_cast<int>(std::size(steps)));
}

// Counts the 8-connected regions of one colour larger than a rasterization speck.
int regionsOf(const Image &image, Rgb colour)
{
    constexpr int kSpeck = 3;
    std::vector<bool> seen(image.pixels.size(), false);
    std::vector<int> stack;
    int regions = 0;
    for (int start = 0; start < static_cast<int>(image.pixels.size()); ++start) {
        if (seen[start] || image.pixels[start] != colour)
            continue;
        int size = 0;
        stack.assign(1, start);
        seen[start] = true;
        while (!stack.empty()) {
            const int p = stack.back();
            stack.pop_back();
            ++size;
            const int x = p % image.width, y = p / image.width;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height)
                        continue;
                    const int q = ny * image.width + nx;
                    if (!seen[q] && image.pixels[q] == colour) {
                        seen[q] = true;
                        stack.push_back(q);
                    }
                }
        }
        if (size > kSpeck)
            ++regions;
    }
    return regions;
}

TEST_F(Scene, NoFrameShowsTwoFacesOfOneColour)
{
    // 360 frames run through every X angle and, with the Y step, a whole turn about Y.
    startScene(160, 160);
    for (int n = 0; n < 360; ++n) {
        display();
        const Image image = frame();
        for (Rgb colour : {kRed, kGreen, kBlue})
            ASSERT_LE(regionsOf(image, colour), 1)
                << "frame " << n << ", colour " << int(colour.r) << "," << int(colour.g) << "," << int(colour.b);
        idle();
    }
}

TEST_F(Scene, ZeroHeightKeepsTheProjectionFiniteAndTheNextSizeDrawsNormally)
{
    startScene(300, 300);
    reshape(300, 0);
    display();
    for (unsigned int which : {GL_PROJECTION_MATRIX, GL_MODELVIEW_MATRIX})
        for (float element : readMatrix(which))
            ASSERT_TRUE(std::isfinite(element));
    reshape(300, 300);
    display();
    expectCentredRedSquare(frame());
}

TEST_F(Scene, AnglesStillAdvanceExactlyAfterThirtyMillionFrames)
{
    constexpr long kFrames = 30'000'000;
    startScene(64, 64);
    idleTimes(static_cast<int>(kFrames));
    EXPECT_EQ(xrot, static_cast<float>((2 * kFrames) % 360));
    EXPECT_EQ(yrot, static_cast<float>((3 * kFrames) % 360));
    for (long n = kFrames + 1; n <= kFrames + 360; ++n) {
        idle();
        ASSERT_EQ(xrot, static_cast<float>((2 * n) % 360)) << "frame " << n;
        ASSERT_EQ(yrot, static_cast<float>((3 * n) % 360)) << "frame " << n;
    }
    display();
    const double xDegrees = (2 * (kFrames + 360)) % 360, yDegrees = (3 * (kFrames + 360)) % 360;
    EXPECT_EQ(compareWithReference(frame(), xDegrees, yDegrees).mismatches, 0);
}

} // namespace
