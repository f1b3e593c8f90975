// lookAt, read back from a real OpenGL ES 1.1 context: its rotation against the reference's to
// the bit, for the scene's view, views known by hand, views without a direction and random ones;
// its translation by -eye, which is GL's arithmetic, held to what single precision allows.
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "camera.h"
#include "camera_test.h"

namespace {

using camera_reference::Bits;
using camera_reference::fromBits;
using camera_reference::LookAtRow;
using camera_reference::Vector;

// Row r of the translation column is row r of the rotation times -eye, which GL works out in
// single precision in an order of its own, fused or not. Each product of two floats is exact in
// double; what GL gives lies within a unit in the last place of each rounding it can make: of
// each product that is not exact in single precision, and of each sum of two terms that are not
// zero. So a translation that needs no rounding, as the scene's, is held exactly.
void expectTranslation(const Matrix &m, const Bits (&rotation)[16], const Vector &eye)
{
    for (int row = 0; row < 3; ++row) {
        double translation = 0, scale = 0, inexact = 0;
        int terms = 0;
        for (int column = 0; column < 3; ++column) {
            const double product = static_cast<double>(fromBits(rotation[4 * column + row])) * -eye[column];
            translation += product;
            scale += std::fabs(product);
            terms += product != 0.0;
            if (static_cast<float>(product) != product)
                inexact += std::fabs(product);
        }
        const double tolerance = FLT_EPSILON * (inexact + (terms > 1 ? terms - 1 : 0) * scale);
        EXPECT_NEAR(m[12 + row], translation, tolerance) << "row " << row;
    }
}

void expectLookAt(const LookAtRow &row)
{
    const Vector eye = camera_reference::vectorOf(row.eye);
    const Vector centre = camera_reference::vectorOf(row.centre);
    const Vector up = camera_reference::vectorOf(row.up);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    lookAt(eye[0], eye[1], eye[2], centre[0], centre[1], centre[2], up[0], up[1], up[2]);
    const Matrix m = readMatrix(GL_MODELVIEW_MATRIX);
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15})
        EXPECT_TRUE(camera_reference::sameValue(m[i], row.rotation[i])) << "index " << i;
    expectTranslation(m, row.rotation, eye);
}

using LookAt = CameraGlCases<LookAtRow>;

TEST_P(LookAt, GivesTheReferenceRotationThenTranslatesByMinusTheEye) { expectLookAt(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Reference, LookAt, ::testing::ValuesIn(camera_reference::kLookAtCases),
                         [](const ::testing::TestParamInfo<LookAtRow> &row) {
                             return rowName({vectorField("Eye", row.param.eye),
                                             vectorField("Centre", row.param.centre),
                                             vectorField("Up", row.param.up)});
                         });

TEST_F(LookAt, GivesTheReferenceRotationForRandomViews)
{
    for (const LookAtRow &row : camera_reference::kLookAtSweep) {
        const Vector eye = camera_reference::vectorOf(row.eye);
        SCOPED_TRACE(::testing::Message()
                     << std::hexfloat << "eye " << eye[0] << ", " << eye[1] << ", " << eye[2]);
        expectLookAt(row);
    }
}

} // namespace
