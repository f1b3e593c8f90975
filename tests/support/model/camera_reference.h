// The camera's expected results as camera_reference.py works them out apart from the compiler:
// its rows read as floats and matrices, found by their inputs, and checks that compare exactly.
#pragma once

#include <gtest/gtest.h>

#include <array>

#include "camera_reference_tables.h"
#include "matrix.h"

namespace camera_reference {

using Vector = std::array<float, 3>;

float fromBits(Bits bits);
Bits bitsOf(float value);
Vector vectorOf(const Bits (&bits)[3]);
Matrix matrixOf(const Bits (&bits)[16]);

// The very bits, the sign of a zero included; any NaN matches any NaN, as the payload a NaN
// carries through the arithmetic is the processor's choice.
::testing::AssertionResult sameBits(float actual, Bits expected);

// For a matrix read back from GL: GL multiplies what it is given onto its identity, which turns a
// -0 into +0, so here the values count, not the sign of a zero.
::testing::AssertionResult sameValue(float actual, Bits expected);
::testing::AssertionResult sameValues(const Matrix &actual, const Bits (&expected)[16]);

// The row for the given inputs. Another suite that needs the camera's matrices names its inputs,
// and the reference must list them: a missing row throws std::out_of_range, saying which.
const ReshapeRow &reshapeRow(int width, int height);
const PerspectiveRow &perspectiveRow(float fovy, float aspect, float zNear, float zFar);
const LookAtRow &lookAtRow(const Vector &eye, const Vector &centre, const Vector &up);

} // namespace camera_reference
