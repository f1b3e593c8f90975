// cross, called directly, against the reference's bits: the right-hand rule and parallel vectors,
// and random vectors.
#include <gtest/gtest.h>

#include "camera_test.h"

namespace {

using camera_reference::CrossRow;

// Every component is written: out starts with other values.
void expectCross(const CrossRow &row)
{
    Vec3 out = {99, 99, 99};
    cross(vec3Of(row.a), vec3Of(row.b), out);
    expectVector(out, row.out);
}

class Cross : public ::testing::TestWithParam<CrossRow> {};

TEST_P(Cross, GivesTheReferenceBits) { expectCross(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Reference, Cross, ::testing::ValuesIn(camera_reference::kCrossCases),
                         [](const ::testing::TestParamInfo<CrossRow> &row) {
                             return rowName({vectorField("A", row.param.a), vectorField("B", row.param.b)});
                         });

TEST_F(Cross, GivesTheReferenceBitsForRandomVectors)
{
    for (const CrossRow &row : camera_reference::kCrossSweep) {
        const Vec3 a = vec3Of(row.a), b = vec3Of(row.b);
        SCOPED_TRACE(::testing::Message() << std::hexfloat << "(" << a.x << ", " << a.y << ", " << a.z
                                          << ") x (" << b.x << ", " << b.y << ", " << b.z << ")");
        expectCross(row);
    }
}

} // namespace
