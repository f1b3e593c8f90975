// Reading the camera reference's rows, finding them by their inputs, and comparing with them.
#include "camera_reference.h"

#include <cmath>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <string>

namespace camera_reference {

namespace {

// Both in hexadecimal, which shows every bit; formatted here, as GoogleTest streams each part of
// a failure message apart and would drop std::hexfloat.
::testing::AssertionResult mismatch(float actual, Bits expected)
{
    std::ostringstream text;
    text << std::hexfloat << actual << " where " << fromBits(expected) << " was due";
    return ::testing::AssertionFailure() << text.str();
}

bool sameInputs(const Bits (&listed)[3], const Vector &wanted)
{
    // Inputs match by bits, not by value: -0.0f does not find a row listed with +0.0f, and a float
    // one unit in the last place away finds nothing.
    for (int i = 0; i < 3; ++i)
        if (listed[i] != bitsOf(wanted[i]))
            return false;
    return true;
}

// Scans the table from the front and returns a reference to the first row that matches, not a
// copy. The caller builds the call text before the search, so it is ready for the exception when
// no row fits.
template <typename Row, std::size_t count, typename Matches>
const Row &rowWhere(const Row (&table)[count], Matches matches, const std::string &call)
{
    for (const Row &row : table)
        if (matches(row))
            return row;
    throw std::out_of_range("camera_reference.py lists no case " + call + ": add it to its cases");
}

} // namespace

float fromBits(Bits bits)
{
    // Copying the bytes keeps the exact pattern; a cast would convert the number, and reading
    // through a cast pointer would break the aliasing rules.
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

Bits bitsOf(float value)
{
    Bits bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

Vector vectorOf(const Bits (&bits)[3]) { return {fromBits(bits[0]), fromBits(bits[1]), fromBits(bits[2])}; }

Matrix matrixOf(const Bits (&bits)[16])
{
    Matrix m;
    for (int i = 0; i < 16; ++i)
        m[i] = fromBits(bits[i]);
    return m;
}

::testing::AssertionResult sameBits(float actual, Bits expected)
{
    // Equal bits settle it first; the second test is only for NaNs whose payloads differ. With +0
    // expected, -0 fails here but passes sameValue.
    if (bitsOf(actual) == expected || (std::isnan(actual) && std::isnan(fromBits(expected))))
        return ::testing::AssertionSuccess();
    return mismatch(actual, expected);
}

::testing::AssertionResult sameValue(float actual, Bits expected)
{
    // A NaN equals nothing, itself included, so an expected NaN fails here whatever the actual
    // value is.
    if (actual == fromBits(expected))
        return ::testing::AssertionSuccess();
    return mismatch(actual, expected);
}

::testing::AssertionResult sameValues(const Matrix &actual, const Bits (&expected)[16])
{
    // Stops at the first element that differs and puts its index before the message from
    // sameValue.
    for (int i = 0; i < 16; ++i)
        if (const ::testing::AssertionResult same = sameValue(actual[i], expected[i]); !same)
            return ::testing::AssertionFailure() << "index " << i << ": " << same.message();
    return ::testing::AssertionSuccess();
}

const ReshapeRow &reshapeRow(int width, int height)
{
    return rowWhere(
        kReshapeCases, [&](const ReshapeRow &row) { return row.width == width && row.height == height; },
        "reshape(" + std::to_string(width) + ", " + std::to_string(height) + ")");
}

const PerspectiveRow &perspectiveRow(float fovy, float aspect, float zNear, float zFar)
{
    std::ostringstream call;
    // Hexadecimal floats tell apart inputs that the default six digits would print alike, so the
    // message names the exact case to list.
    call << std::hexfloat << "perspective(" << fovy << ", " << aspect << ", " << zNear << ", " << zFar << ")";
    return rowWhere(
        kPerspectiveCases,
        [&](const PerspectiveRow &row) {
            return row.fovy == bitsOf(fovy) && row.aspect == bitsOf(aspect) && row.zNear == bitsOf(zNear) &&
                   row.zFar == bitsOf(zFar);
        },
        call.str());
}

const LookAtRow &lookAtRow(const Vector &eye, const Vector &centre, const Vector &up)
{
    std::ostringstream call;
    call << std::hexfloat << "lookAt(";
    // The separator depends on the address, not the contents, so the commas stay right even when
    // two of the vectors hold equal values.
    for (const Vector *v : {&eye, &centre, &up})
        call << (v == &eye ? "" : ", ") << (*v)[0] << ", " << (*v)[1] << ", " << (*v)[2];
    call << ")";
    return rowWhere(
        kLookAtCases,
        [&](const LookAtRow &row) {
            return sameInputs(row.eye, eye) && sameInputs(row.centre, centre) && sameInputs(row.up, up);
        },
        call.str());
}

} // namespace camera_reference
