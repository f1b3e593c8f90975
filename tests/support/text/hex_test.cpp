// hexOf: every byte as two lower-case digits, in order, the high half first.
#include <gtest/gtest.h>

#include "hex.h"

namespace {

TEST(Hex, EveryByteIsTwoLowerCaseDigitsInOrder)
{
    EXPECT_EQ(hexOf(""), "");
    EXPECT_EQ(hexOf(std::string("\x00\x01\x7f\x80\xab\xff", 6)), "00017f80abff");
    const float one = 1.0f;
    EXPECT_EQ(hexOf(&one, sizeof one), "0000803f") << "a little-endian float's bytes, lowest first";
}

} // namespace
