// makeIdentity, normalize and cross against known values, with the degenerate inputs.
#include <gtest/gtest.h>

#include "camera_steps.h"
#include "vector_math.h"

namespace {

struct NormalizeCase {
    Vec3 in;
    Vec3 expected;
};

TEST(Normalize, ScalesToUnitLengthAndLeavesZeroAlone)
{
    // The results to the bit, worked out once in Python: each product and sum rounded to single
    // precision through struct, the square root in double, then x times 1/r. (2, 3, 6) and
    // (5, 12, 0) are where dividing by r instead gives other bits.
    const NormalizeCase cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{3, 0, 4}, {0x1.333334p-1f, 0, 0x1.99999ap-1f}}, // 0.6f, 0.8f
        {{0, -2, 0}, {0, -1, 0}},
        {{0, 0, 3}, {0, 0, 1}},
        {{1, 1, 1}, {0x1.279a74p-1f, 0x1.279a74p-1f, 0x1.279a74p-1f}},
        {{-1, 2, -2}, {-0x1.555556p-2f, 0x1.555556p-1f, -0x1.555556p-1f}},
        {{2, 3, 6}, {0x1.24924ap-2f, 0x1.b6db70p-2f, 0x1.b6db70p-1f}},
        {{5, 12, 0}, {0x1.89d89ep-2f, 0x1.d89d8cp-1f, 0}},
        // The squared length underflows to zero, so the vector counts as zero and stays.
        {{1e-30f, 0, 0}, {1e-30f, 0, 0}},
    };
    for (const NormalizeCase &c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.in.x << ", " << c.in.y << ", " << c.in.z << ")");
        Vec3 v = c.in;
        normalize(v);
        EXPECT_EQ(v.x, c.expected.x);
        EXPECT_EQ(v.y, c.expected.y);
        EXPECT_EQ(v.z, c.expected.z);
        // The tests' own steps, which lookAt's expectations are built on, give the same bits.
        const camera_steps::Vector steps = camera_steps::normalized({c.in.x, c.in.y, c.in.z});
        EXPECT_EQ(steps, (camera_steps::Vector{c.expected.x, c.expected.y, c.expected.z}));
    }
}

TEST(Normalize, ZeroVectorStaysExactlyZero)
{
    Vec3 v = {0.0f, -0.0f, 0.0f};
    normalize(v);
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_EQ(v.y, 0.0f);
    EXPECT_EQ(v.z, 0.0f);
}

struct CrossCase {
    Vec3 a, b, expected;
};

TEST(Cross, FollowsTheRightHandRule)
{
    const CrossCase cases[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},   {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{1, 2, 3}, {4, 5, 6}, {-3, 6, -3}}, {{2, 4, 6}, {1, 2, 3}, {0, 0, 0}},
        {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const CrossCase &c : cases) {
        Vec3 out = {99, 99, 99};
        cross(c.a, c.b, out);
        EXPECT_EQ(out.x, c.expected.x);
        EXPECT_EQ(out.y, c.expected.y);
        EXPECT_EQ(out.z, c.expected.z);
    }
}

TEST(MakeIdentity, OverwritesEveryElement)
{
    Mat4 m;
    for (int i = 0; i < 16; ++i)
        m[i] = static_cast<float>(i + 7);
    makeIdentity(m);
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(m[4 * column + row], row == column ? 1.0f : 0.0f) << row << "," << column;
}

} // namespace
