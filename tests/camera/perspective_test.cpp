// perspective, read back from a real OpenGL ES 1.1 context, against the reference's matrices: the
// values known by hand, the guards at and just past their edges, fields of view where a sine in
// single precision would give other bits, and random inputs.
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include "camera.h"
#include "camera_test.h"

namespace {

using camera_reference::fromBits;
using camera_reference::PerspectiveRow;
using camera_reference::sameValues;

// A refused projection leaves a distinct matrix as it was; any other is multiplied onto the
// identity, which shows the projection itself.
void expectPerspective(const PerspectiveRow &row)
{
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
        EXPECT_NE(m, camera_reference::matrixOf(camera_reference::kIdentity))
            << "these inputs must be computed, not refused";
        EXPECT_TRUE(sameValues(m, row.m));
    }
}

using Perspective = CameraGlCases<PerspectiveRow>;

// Zero depth range, zero sine and zero aspect are refused, -0 included; everything just past
// them, on either side, is computed.
TEST_P(Perspective, GivesTheReferenceMatrixOrLeavesTheCurrentOne) { expectPerspective(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Reference, Perspective, ::testing::ValuesIn(camera_reference::kPerspectiveCases),
                         [](const ::testing::TestParamInfo<PerspectiveRow> &row) {
                             return rowName({{"Fovy", fromBits(row.param.fovy)},
                                             {"Aspect", fromBits(row.param.aspect)},
                                             {"Near", fromBits(row.param.zNear)},
                                             {"Far", fromBits(row.param.zFar)}});
                         });

TEST_F(Perspective, GivesTheReferenceMatrixForRandomInputs)
{
    for (const PerspectiveRow &row : camera_reference::kPerspectiveSweep) {
        SCOPED_TRACE(::testing::Message()
                     << std::hexfloat << "perspective(" << fromBits(row.fovy) << ", " << fromBits(row.aspect)
                     << ", " << fromBits(row.zNear) << ", " << fromBits(row.zFar) << ")");
        expectPerspective(row);
    }
}

TEST_F(Perspective, MultipliesOntoTheCurrentMatrix)
{
    const Matrix projection = camera_reference::matrixOf(camera_reference::perspectiveRow(45, 1, 1, 100).m);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glTranslatef(1.0f, 2.0f, 3.0f);
    perspective(45.0f, 1.0f, 1.0f, 100.0f);
    const Matrix m = readMatrix(GL_PROJECTION_MATRIX);
    // Translation times projection: column 2 gains the translation times index 11, which is -1.
    EXPECT_FLOAT_EQ(m[8], -1.0f);
    EXPECT_FLOAT_EQ(m[9], -2.0f);
    EXPECT_FLOAT_EQ(m[10], projection[10] - 3.0f);
}

} // namespace
