// normalize, called directly, against the reference's bits: the values known by hand, the
// zero-length guard at and just past its edge, and random vectors.
#include <gtest/gtest.h>

#include "camera_test.h"

namespace {

using camera_reference::NormalizeRow;

void expectNormalized(const NormalizeRow &row)
{
    Vec3 v = vec3Of(row.in);
    normalize(v);
    expectVector(v, row.out);
}

// Only a length that is exactly zero is left alone: tiny, subnormal, overflowing and NaN lengths
// are all scaled, step by step, whatever that gives.
class Normalize : public ::testing::TestWithParam<NormalizeRow> {};

TEST_P(Normalize, GivesTheReferenceBits) { expectNormalized(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Reference, Normalize, ::testing::ValuesIn(camera_reference::kNormalizeCases),
                         [](const ::testing::TestParamInfo<NormalizeRow> &row) {
                             return rowName({vectorField("", row.param.in)});
                         });

TEST_F(Normalize, GivesTheReferenceBitsForRandomVectors)
{
    for (const NormalizeRow &row : camera_reference::kNormalizeSweep) {
        const Vec3 in = vec3Of(row.in);
        SCOPED_TRACE(::testing::Message()
                     << std::hexfloat << "(" << in.x << ", " << in.y << ", " << in.z << ")");
        expectNormalized(row);
    }
}

} // namespace
