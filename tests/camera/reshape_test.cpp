// reshape in a real OpenGL ES 1.1 context: the viewport, the reference's projection for each
// window size (the sizes the other suites use among them, a zero height or width too), and the
// model-view matrix left current and the identity.
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include "camera.h"
#include "camera_test.h"

namespace {

using camera_reference::ReshapeRow;
using camera_reference::sameValues;

using Reshape = CameraGlCases<ReshapeRow>;

TEST_P(Reshape, SetsTheViewportAndTheReferenceProjectionAndLeavesAnIdentityModelView)
{
    const ReshapeRow &row = GetParam();
    glMatrixMode(GL_MODELVIEW);
    loadDistinctMatrix();
    glMatrixMode(GL_PROJECTION);
    loadDistinctMatrix();

    reshape(row.width, row.height);

    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], row.width);
    EXPECT_EQ(viewport[3], row.height);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_TRUE(sameValues(readMatrix(GL_MODELVIEW_MATRIX), camera_reference::kIdentity));
    EXPECT_TRUE(sameValues(readMatrix(GL_PROJECTION_MATRIX), row.projection));
}

INSTANTIATE_TEST_SUITE_P(Reference, Reshape, ::testing::ValuesIn(camera_reference::kReshapeCases),
                         [](const ::testing::TestParamInfo<ReshapeRow> &row) {
                             return rowName({{"Width", row.param.width}, {"Height", row.param.height}});
                         });

} // namespace
