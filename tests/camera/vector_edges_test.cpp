// normalize and cross to the bit, called directly: the zero-length guard at its edge, and random
// vectors, against results worked out in Python apart from this build.
#include <gtest/gtest.h>

#include "camera_expected_bits.h"
#include "float_bits.h"
#include "vector_math.h"

namespace {

using float_bits::fromBits;
using float_bits::sameBits;

Vec3 vectorOf(const expected_bits::Bits (&bits)[3])
{
    return {fromBits(bits[0]), fromBits(bits[1]), fromBits(bits[2])};
}

void expectVector(const Vec3 &actual, const expected_bits::Bits (&expected)[3])
{
    EXPECT_TRUE(sameBits(actual.x, expected[0])) << "x";
    EXPECT_TRUE(sameBits(actual.y, expected[1])) << "y";
    EXPECT_TRUE(sameBits(actual.z, expected[2])) << "z";
}

// Only a length that is exactly zero is left alone: tiny, subnormal, overflowing and NaN lengths
// are all scaled, step by step, whatever that gives.
TEST(NormalizeEdges, LeavesOnlyAZeroLengthAloneAndFollowsTheStepsElsewhere)
{
    for (const expected_bits::NormalizeRow &row : expected_bits::kNormalize) {
        SCOPED_TRACE(row.name);
        Vec3 v = vectorOf(row.in);
        normalize(v);
        expectVector(v, row.out);
    }
}

TEST(CrossEdges, RandomVectorsFollowTheSteps)
{
    for (const expected_bits::CrossRow &row : expected_bits::kCross) {
        const Vec3 a = vectorOf(row.a);
        const Vec3 b = vectorOf(row.b);
        SCOPED_TRACE(::testing::Message() << std::hexfloat << "(" << a.x << ", " << a.y << ", " << a.z
                                          << ") x (" << b.x << ", " << b.y << ", " << b.z << ")");
        Vec3 out = {};
        cross(a, b, out);
        expectVector(out, row.out);
    }
}

} // namespace
