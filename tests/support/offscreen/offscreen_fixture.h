// A GoogleTest fixture that gives each test a fresh offscreen GLES 1.1 context of a chosen size,
// and what a test reads back from it.
#pragma once

#include <gtest/gtest.h>

#include "picture.h"
#include "matrix.h"

class OffscreenGlTest : public ::testing::Test {
protected:
    void TearDown() override;

    // Replaces the current context by one of the given size, rendered by llvmpipe. Without one
    // the test cannot go on, wherever this is called from: it ends by an exception, which
    // GoogleTest reports as the test's failure.
    void openContext(int width, int height);

    // The context's picture as it stands.
    RgbPicture frame() const;

    int width_ = 0;
    int height_ = 0;
};

// GL's matrix of the given kind: GL_PROJECTION_MATRIX or GL_MODELVIEW_MATRIX.
Matrix readMatrix(unsigned int which);

// Loads a matrix with no zero element into the current one, so that any multiplication onto it
// would show, and returns it.
Matrix loadDistinctMatrix();
