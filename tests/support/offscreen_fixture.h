// A GoogleTest fixture that gives each test a fresh offscreen GLES 1.1 context of a chosen size.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "offscreen_gl.h"

class OffscreenGlTest : public ::testing::Test {
protected:
    void TearDown() override { closeOffscreenGl(); }

    // Replaces the current context by one of the given size, rendered by llvmpipe. Without one
    // the test cannot go on, wherever this is called from: it ends by an exception, which
    // GoogleTest reports as the test's failure.
    void openContext(int width, int height)
    {
        const char *error = "";
        if (!openOffscreenGl(width, height, &error))
            throw std::runtime_error(std::string("no offscreen OpenGL ES 1.1 context: ") + error);
        width_ = width;
        height_ = height;
    }

    Image frame() const { return readFrame(width_, height_); }

    int width_ = 0;
    int height_ = 0;
};
