// The one 4x4 matrix of the tests, as GL reads it back and glMultMatrixf takes it.
#pragma once

#include <array>

// Single precision, column-major: row i, column j at index 4j + i.
using Matrix = std::array<float, 16>;
