// The cube scene rendered through real OpenGL ES 1.1 (Mesa, offscreen) and read back.
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "camera.h"
#include "camera_model.h"
#include "camera_reference.h"
#include "cube_faces.h"
#include "cube_frames.h"
#include "cube_model.h"
#include "cube_reference.h"
#include "drawn_frames.h"
#include "offscreen_fixture.h"
#include "scene.h"
#include "scene_frame.h"
#include "toolkit_stand_in.h"

namespace {

class Scene : public OffscreenGlTest {
protected:
    // A fresh context with the scene set up in it as in a window of that size.
    void openContextWithScene(int width, int height)
    {
        openFreshContext(width, height);
        setUpScene(width, height);
    }

    // A fresh context with frame n drawn in it.
    void drawFrame(int width, int height, long n)
    {
        openFreshContext(width, height);
        drawSceneFrame(width, height, n);
    }

    // The toolkit calls are counted from here on.
    void openFreshContext(int width, int height)
    {
        openContext(width, height);
        swapBuffersCalls = 0;
        postRedisplayCalls = 0;
    }

    static void idleTimes(long n)
    {
        for (long i = 0; i < n; ++i)
            idle();
    }

    // The scene's angles, to the bit, are those of frame n.
    static void expectAnglesOfFrame(long n)
    {
        const Angles angles = anglesOfFrame(n);
        ASSERT_EQ(xrot, static_cast<float>(angles.xrot)) << "frame " << n;
        ASSERT_EQ(yrot, static_cast<float>(angles.yrot)) << "frame " << n;
    }

    // Culling the faces wound clockwise on the window, as faces turned away from the eye are.
    static void cullBackFaces(bool cull)
    {
        glCullFace(GL_BACK);
        glFrontFace(GL_CCW);
        if (cull)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
    }
};

// The face turned to the eye before the cube turns.
constexpr int kFrontFace = 0;

// The first and last pixel whose centres fall inside [centre - half, centre + half].
void expectedSpan(double centre, double half, int *first, int *last)
{
    *first = static_cast<int>(std::ceil(centre - half - 0.5));
    *last = static_cast<int>(std::floor(centre + half - 0.5));
}

void expectCentredRedSquare(const RgbPicture &picture)
{
    const DrawnBounds box = drawnBounds(picture);
    const double half = camera_model::frontFaceHalfHeightPixels(picture.height);
    int left, right, bottom, top;
    expectedSpan(picture.width / 2.0, half, &left, &right);
    expectedSpan(picture.height / 2.0, half, &bottom, &top);
    EXPECT_NEAR(box.left, left, 1);
    EXPECT_NEAR(box.right, right, 1);
    EXPECT_NEAR(box.bottom, bottom, 1);
    EXPECT_NEAR(box.top, top, 1);
    // Square to the pixel, and filled: every coloured pixel is the front face's red and lies in the
    // box.
    EXPECT_EQ(box.right - box.left, box.top - box.bottom);
    EXPECT_EQ(box.count, box.area());
    const Rgb front = cube_model::faceColour(kFrontFace);
    for (int y = box.bottom; y <= box.top; ++y)
        for (int x = box.left; x <= box.right; ++x)
            ASSERT_EQ(picture.at(x, y), front) << x << "," << y;
}

TEST_F(Scene, FirstFrameIsARedSquareCentredOnBlack)
{
    drawFrame(300, 300, 0);
    expectCentredRedSquare(frame());
    EXPECT_EQ(swapBuffersCalls, 1);
    EXPECT_EQ(postRedisplayCalls, 0);
}

TEST_F(Scene, WideAndTallWindowsKeepTheCubeSquare)
{
    for (const auto &size : {std::pair<int, int>{600, 300}, {320, 240}, {240, 400}}) {
        SCOPED_TRACE(::testing::Message() << size.first << "x" << size.second);
        drawFrame(size.first, size.second, 0);
        expectCentredRedSquare(frame());
    }
}

TEST_F(Scene, InitSetsTheRenderStateForEveryFrame)
{
    openContextWithScene(64, 64);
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
    openContextWithScene(64, 64);
    for (int n = 1; n <= 400; ++n) {
        idle();
        ASSERT_NO_FATAL_FAILURE(expectAnglesOfFrame(n));
        ASSERT_EQ(postRedisplayCalls, n);
    }
    EXPECT_EQ(swapBuffersCalls, 0);
}

// Where the build runs on an emulator, the machine's build runs this case and compares the frames.
TEST_F(Scene, AfterNIdleCallsTheFrameIsTheCubeTurnedBy2nAnd3n)
{
    openContextWithScene(300, 300);
    std::vector<DrawnFrame> frames;
    long done = 0;
    for (long n : kIdleCallsBeforeEachFrame) {
        idleTimes(n - done);
        done = n;
        display();
        frames.push_back({n, readMatrix(GL_MODELVIEW_MATRIX), frame()});
    }
    EXPECT_EQ(swapBuffersCalls, static_cast<int>(kIdleCallsBeforeEachFrame.size()));
    checkWithTheModel(frames);
}

int pixelsOf(const RgbPicture &picture, Rgb colour)
{
    int count = 0;
    for (const Rgb &pixel : picture.pixels)
        count += pixel == colour;
    return count;
}

// Frames of the whole cycle: x comes back every 180 frames and y every 120, so these 360 are
// every picture the program draws. They are drawn small, where a face seen nearly edge-on breaks
// into several slivers.
constexpr int kCycleFrames = 360;
constexpr int kCycleSize = 100;
// A face whose plane passes this close to the eye is edge-on within GL's rounding, which snaps
// vertices to a 256th of a pixel (at the cube a pixel is some 0.025 units here), and yet its
// outline is far thinner than a pixel.
constexpr double kEdgeOn = 1e-3;

TEST_F(Scene, NoFrameShowsTwoFacesOfOneColour)
{
    openContextWithScene(kCycleSize, kCycleSize);
    // The pixels are counted with the faces turned away culled: drawn, one of them can win a depth
    // tie on an edge pixel here and there. CullingTheBackFacesChangesNothingButEdges holds the two
    // pictures the same everywhere else.
    cullBackFaces(true);
    for (int n = 0; n < kCycleFrames; ++n) {
        SCOPED_TRACE(::testing::Message() << "frame " << n);
        display();
        const Matrix modelView = readMatrix(GL_MODELVIEW_MATRIX);
        const RgbPicture picture = frame();
        int facing = 0;
        for (int pair = 0; pair < kFaceCount / 2; ++pair) {
            // Which of the pair GL's model-view matrix turns to the eye: never both.
            const int first = 2 * pair, second = first + 1;
            const double firstHeight = eyeHeightOverFace(modelView, first);
            const double secondHeight = eyeHeightOverFace(modelView, second);
            ASSERT_FALSE(firstHeight > 0.0 && secondHeight > 0.0) << "faces " << first << " and " << second;
            facing += (firstHeight > 0.0) + (secondHeight > 0.0);

            // GL fills the pixels whose centres lie inside a face, and the faces turned to the eye
            // never overlap. The centres inside a convex outline number more than its area less half
            // its perimeter and fewer than its area plus half its perimeter plus one (Nosarzewska;
            // Bokowski, Hadwiger and Wills). A face edge-on to within GL's rounding may be drawn or
            // culled: a sliver, of fewer pixels than half its outline plus one.
            const int face = firstHeight > secondHeight ? first : second;
            const double height = std::max(firstHeight, secondHeight);
            Outline outline;
            if (height > -kEdgeOn)
                outline = outlineOf(modelView, face, kCycleSize, kCycleSize);
            const int pixels = pixelsOf(picture, cube_model::faceColour(face));
            ASSERT_GE(pixels, outline.area - outline.perimeter / 2.0)
                << "face " << face << ", eye at " << height;
            ASSERT_LT(pixels, outline.area + outline.perimeter / 2.0 + 1.0)
                << "face " << face << ", eye at " << height;
        }
        // The eye is outside the cube, so it always sees at least one face.
        ASSERT_GE(facing, 1);
        idle();
    }
}

TEST_F(Scene, EveryFaceTurnsCounterClockwiseSeenFromOutside)
{
    // Both triangles of each strip: first, second, third vertex, then third, second, fourth. The
    // cube is centred on the origin, so a face's centre points out of the cube.
    for (int face = 0; face < kFaceCount; ++face) {
        const int v = kVerticesPerFace * face;
        const Point outwards = faceCentre(face);
        EXPECT_GT(dot(windingNormal(v, v + 1, v + 2), outwards), 0.0)
            << "face " << face << ", first triangle";
        EXPECT_GT(dot(windingNormal(v + 2, v + 1, v + 3), outwards), 0.0)
            << "face " << face << ", second triangle";
    }
}

TEST_F(Scene, CullingTheBackFacesChangesNothingButEdges)
{
    // The depth test alone hides the faces turned away; culling them must leave the picture as it
    // is, but within a pixel of an edge, where a face turned away may win a depth tie with the
    // face it meets there.
    openContextWithScene(kCycleSize, kCycleSize);
    for (int n = 0; n < kCycleFrames; ++n) {
        SCOPED_TRACE(::testing::Message() << "frame " << n);
        cullBackFaces(false);
        display();
        const RgbPicture drawn = frame();
        cullBackFaces(true);
        display();
        const RgbPicture culled = frame();
        const Matrix modelView = readMatrix(GL_MODELVIEW_MATRIX);
        for (int y = 0; y < kCycleSize; ++y)
            for (int x = 0; x < kCycleSize; ++x)
                if (culled.at(x, y) != drawn.at(x, y)) {
                    ASSERT_LE(distanceToAnEdge(modelView, kCycleSize, kCycleSize, x + 0.5, y + 0.5), 1.0)
                        << "pixel " << x << "," << y;
                }
        idle();
    }
}

TEST_F(Scene, ZeroHeightDrawsWithTheAspectOfOnePixelAndTheNextSizeDrawsNormally)
{
    openContextWithScene(300, 300);
    reshape(300, 0);
    display();
    // An unguarded aspect would be infinite, and index 0 of the projection 0: finite, but wrong.
    EXPECT_TRUE(camera_reference::sameValues(readMatrix(GL_PROJECTION_MATRIX),
                                             camera_reference::reshapeRow(300, 0).projection));
    for (float element : readMatrix(GL_MODELVIEW_MATRIX))
        ASSERT_TRUE(std::isfinite(element));
    reshape(300, 300);
    display();
    expectCentredRedSquare(frame());
}

TEST_F(Scene, AnglesStillAdvanceExactlyAfterThirtyMillionFrames)
{
    constexpr long kFrames = 30'000'000;
    openContextWithScene(64, 64);
    idleTimes(kFrames);
    expectAnglesOfFrame(kFrames);
    for (long n = kFrames + 1; n <= kFrames + 360; ++n) {
        idle();
        ASSERT_NO_FATAL_FAILURE(expectAnglesOfFrame(n));
    }
    display();
    EXPECT_EQ(compareWithReference(frame(), anglesOfFrame(kFrames + 360)).mismatches, 0);
}

} // namespace
