// The reshape callback: viewport and 45-degree projection for the window's new size.
#include "camera.h"

#include "gl_api.h"

namespace {

constexpr float kFieldOfViewDegrees = 45.0f;
constexpr float kNearPlane = 1.0f;
constexpr float kFarPlane = 100.0f;

} // namespace

void reshape(int width, int height)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glViewport(0, 0, width, height);
    // A window with no height would give an infinite or NaN aspect, and so a projection that
    // poisons every later frame; one pixel of height keeps it finite.
    const int aspectHeight = height == 0 ? 1 : height;
    const float aspect = static_cast<float>(width) / static_cast<float>(aspectHeight);
    perspective(kFieldOfViewDegrees, aspect, kNearPlane, kFarPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
