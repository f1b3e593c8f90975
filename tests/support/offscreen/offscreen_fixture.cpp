// The offscreen fixture on the tools' EGL context.
#include "offscreen_fixture.h"

#include <GLES/gl.h>

#include <stdexcept>
#include <string>

#include "offscreen_gl.h"

void OffscreenGlTest::TearDown() { closeOffscreenGl(); }

void OffscreenGlTest::openContext(int width, int height)
{
    const char *error = "";
    if (!openOffscreenGl(width, height, &error))
        throw std::runtime_error(std::string("no offscreen OpenGL ES 1.1 context: ") + error);
    // Stored only once the context is open, as frame() reads back a picture of this size.
    width_ = width;
    height_ = height;
}

RgbPicture OffscreenGlTest::frame() const { return readFrame(width_, height_); }

Matrix readMatrix(unsigned int which)
{
    Matrix m{};
    glGetFloatv(which, m.data());
    return m;
}

Matrix loadDistinctMatrix()
{
    Matrix m;
    // The elements run from 1.0 to 8.5 in steps of 0.5, all exact in a float and all different, so
    // a transposed matrix would show too.
    for (int i = 0; i < 16; ++i)
        m[i] = static_cast<float>(i + 2) * 0.5f;
    glLoadMatrixf(m.data());
    return m;
}
