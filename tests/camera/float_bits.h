// Single-precision floats as bit patterns, and GoogleTest checks that compare them exactly.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>

#include "camera_expected_bits.h"

namespace float_bits {

using expected_bits::Bits;

inline float fromBits(Bits bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline Bits bitsOf(float value)
{
    Bits bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Both in hexadecimal, which shows every bit; formatted here, as GoogleTest streams each part of
// a failure message apart and would drop std::hexfloat.
inline ::testing::AssertionResult mismatch(float actual, Bits expected)
{
    std::ostringstream text;
    text << std::hexfloat << actual << " where " << fromBits(expected) << " was due";
    return ::testing::AssertionFailure() << text.str();
}

// The very bits, the sign of a zero included; any NaN matches any NaN, as the payload a NaN
// carries through the arithmetic is the processor's choice.
inline ::testing::AssertionResult sameBits(float actual, Bits expected)
{
    if (bitsOf(actual) == expected || (std::isnan(actual) && std::isnan(fromBits(expected))))
        return ::testing::AssertionSuccess();
    return mismatch(actual, expected);
}

// A matrix read back from GL: GL multiplies what it is given onto its identity, which turns a
// -0 into +0, so here the values count, not the sign of a zero.
inline ::testing::AssertionResult sameValue(float actual, Bits expected)
{
    if (actual == fromBits(expected))
        return ::testing::AssertionSuccess();
    return mismatch(actual, expected);
}

} // namespace float_bits
