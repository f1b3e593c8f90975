// makeIdentity writes every element of the identity, whatever the matrix held before.
#include <gtest/gtest.h>

#include "camera_reference.h"
#include "vector_math.h"

namespace {

TEST(MakeIdentity, OverwritesEveryElement)
{
    Mat4 m;
    for (int i = 0; i < 16; ++i)
        m[i] = static_cast<float>(i + 7);
    makeIdentity(m);
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(camera_reference::sameBits(m[i], camera_reference::kIdentity[i])) << "index " << i;
}

} // namespace
