// The program's sequence of scene calls, without its window.
#include "scene_frame.h"

#include "camera.h"
#include "scene.h"

void setUpScene(int width, int height)
{
    xrot = 0.0f;
    yrot = 0.0f;
    init();
    reshape(width, height);
}

void drawSceneFrame(int width, int height, long frame)
{
    setUpScene(width, height);
    for (long i = 0; i < frame; ++i)
        idle();
    display();
}
