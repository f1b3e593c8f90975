// A GoogleTest fixture that gives each test a fresh offscreen GLES 1.1 context of a chosen size.
#pragma once

#include <gtest/gtest.h>

#include "offscreen_gl.h"

class OffscreenGlTest : public ::testing::Test {
protected:
    void TearDown() override { closeOffscreenGl(); }

    // Replaces the current context by one of the given size; fails the test if none can be made.
    void openContext(int width, int height)
    {
        const char *error = "";
        ASSERT_TRUE(openOffscreenGl(width, height, &error)) << error;
        width_ = width;
        height_ = height;
    }

    Image frame() const { return readFrame(width_, height_); }

    int width_ = 0;
    int height_ = 0;
};
