// perspective, lookAt and reshape at their edges and over unround inputs, read back from a real
// OpenGL ES 1.1 context and compared with results worked out in Python apart from this build.
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>

#include "camera.h"
#include "camera_expected_bits.h"
#include "camera_steps.h"
#include "float_bits.h"
#include "offscreen_fixture.h"

namespace {

using camera_steps::kIdentity;
using expected_bits::Bits;
using float_bits::fromBits;
using float_bits::sameValue;

class TransformEdges : public OffscreenGlTest {
protected:
    void SetUp() override { openContext(64, 64); }
};

void expectMatrix(const Matrix &actual, const Bits (&expected)[16])
{
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(sameValue(actual[i], expected[i])) << "index " << i;
}

// A refused projection leaves a distinct matrix as it was; any other is multiplied onto the
// identity, which shows the projection itself.
void expectPerspective(const expected_bits::PerspectiveRow &row)
{
    SCOPED_TRACE(::testing::Message()
                 << row.name << std::hexfloat << ": perspective(" << fromBits(row.fovy) << ", "
                 << fromBits(row.aspect) << ", " << fromBits(row.zNear) << ", " << fromBits(row.zFar) << ")");
    glMatrixMode(GL_PROJECTION);
    Matrix before = {};
    if (row.refused)
        before = loadDistinctMatrix();
    else
        glLoadIdentity();
    perspective(fromBits(row.fovy), fromBits(row.aspect), fromBits(row.zNear), fromBits(row.zFar));
    const Matrix m = readMatrix(GL_PROJECTION_MATRIX);
    if (row.refused) {
        EXPECT_EQ(m, before) << "refused inputs must leave the matrix alone";
    } else {
        EXPECT_NE(m, kIdentity) << "these inputs must be computed, not refused";
        expectMatrix(m, row.m);
    }
}

// Zero depth range, zero sine and zero aspect are refused, -0 included; everything just past
// them, on either side, is computed.
TEST_F(TransformEdges, PerspectiveRefusesExactlyAZeroDepthRangeSineOrAspect)
{
    for (const expected_bits::PerspectiveRow &row : expected_bits::kPerspectiveEdges)
        expectPerspective(row);
}

// Fields of view where a sine in single precision would give other bits, and random ones.
TEST_F(TransformEdges, PerspectiveOverUnroundFieldsAndAspects)
{
    for (const expected_bits::PerspectiveRow &row : expected_bits::kPerspectiveSweep)
        expectPerspective(row);
}

TEST_F(TransformEdges, LookAtOverRandomViews)
{
    glMatrixMode(GL_MODELVIEW);
    for (const expected_bits::LookAtRow &row : expected_bits::kLookAt) {
        const float eye[3] = {fromBits(row.eye[0]), fromBits(row.eye[1]), fromBits(row.eye[2])};
        SCOPED_TRACE(::testing::Message()
                     << std::hexfloat << "eye " << eye[0] << ", " << eye[1] << ", " << eye[2]);
        glLoadIdentity();
        lookAt(eye[0], eye[1], eye[2], fromBits(row.centre[0]), fromBits(row.centre[1]),
               fromBits(row.centre[2]), fromBits(row.up[0]), fromBits(row.up[1]), fromBits(row.up[2]));
        const Matrix m = readMatrix(GL_MODELVIEW_MATRIX);
        for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15})
            EXPECT_TRUE(sameValue(m[i], row.rotation[i])) << "index " << i;
        // The translation by -eye is GL's arithmetic, so it is held to a few units in the last place.
        for (int r = 0; r < 3; ++r) {
            double translation = 0, scale = 0;
            for (int column = 0; column < 3; ++column) {
                const double product =
                    static_cast<double>(fromBits(row.rotation[4 * column + r])) * eye[column];
                translation -= product;
                scale += std::fabs(product);
            }
            EXPECT_NEAR(m[12 + r], translation, 4 * FLT_EPSILON * scale) << "row " << r;
        }
    }
}

TEST_F(TransformEdges, ReshapeOverUnroundAspects)
{
    for (const expected_bits::ReshapeRow &row : expected_bits::kReshape) {
        SCOPED_TRACE(::testing::Message() << row.width << "x" << row.height);
        glMatrixMode(GL_PROJECTION);
        loadDistinctMatrix();
        reshape(row.width, row.height);
        expectMatrix(readMatrix(GL_PROJECTION_MATRIX), row.projection);
    }
}

} // namespace
