// The rotation angles and the idle step that advances them.
#include "scene.h"
#include "toolkit_api.h"

float xrot = 0.0f;
float yrot = 0.0f;

namespace {

constexpr float kXStepDegrees = 2.0f;
constexpr float kYStepDegrees = 3.0f;
constexpr float kFullTurnDegrees = 360.0f;

// Past 2^24 a float no longer holds every whole degree and the cube would stutter, then stop;
// whole-degree angles below 360 stay exact, and a whole turn draws the same cube.
float advance(float angle, float step)
{
    angle = angle + step;
    if (angle >= kFullTurnDegrees)
        angle = angle - kFullTurnDegrees;
    return angle;
}

} // namespace

void idle()
{
    xrot = advance(xrot, kXStepDegrees);
    yrot = advance(yrot, kYStepDegrees);
    glutPostRedisplay();
}
