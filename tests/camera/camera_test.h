// What the camera's test files share: the fixture, the product's vectors made from the
// reference's bits and checked against them, and the fields a row's name is made of.
#pragma once

#include <gtest/gtest.h>

#include "camera_reference.h"
#include "offscreen_fixture.h"
#include "row_name.h"
#include "vector_math.h"

// A fresh OpenGL ES 1.1 context for each test of a function that reaches GL, run once for each
// row of a reference table or once for a whole table.
template <typename Row>
class CameraGlCases : public OffscreenGlTest, public ::testing::WithParamInterface<Row> {
protected:
    void SetUp() override { openContext(64, 64); }
};

inline Vec3 vec3Of(const camera_reference::Bits (&bits)[3])
{
    const camera_reference::Vector v = camera_reference::vectorOf(bits);
    return {v[0], v[1], v[2]};
}

inline void expectVector(const Vec3 &actual, const camera_reference::Bits (&expected)[3])
{
    EXPECT_TRUE(camera_reference::sameBits(actual.x, expected[0])) << "x";
    EXPECT_TRUE(camera_reference::sameBits(actual.y, expected[1])) << "y";
    EXPECT_TRUE(camera_reference::sameBits(actual.z, expected[2])) << "z";
}

inline Field vectorField(const char *label, const camera_reference::Bits (&bits)[3])
{
    const camera_reference::Vector v = camera_reference::vectorOf(bits);
    return {label, {v[0], v[1], v[2]}};
}
