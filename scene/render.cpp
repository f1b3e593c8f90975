// One-time render state and the drawing of a frame.
#include "camera.h"
#include "gl_api.h"
#include "scene.h"
#include "toolkit_api.h"

namespace {

constexpr int kVerticesPerFace = 4;

// Draws the pair of opposite faces that starts at face firstFace, in one flat colour.
void drawFacePair(int firstFace, GLfloat red, GLfloat green, GLfloat blue)
{
    glColor4f(red, green, blue, 1.0f);
    glDrawArrays(GL_TRIANGLE_STRIP, firstFace * kVerticesPerFace, kVerticesPerFace);
    glDrawArrays(GL_TRIANGLE_STRIP, (firstFace + 1) * kVerticesPerFace, kVerticesPerFace);
}

} // namespace

void init()
{
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepthf(1.0f);
    glVertexPointer(3, GL_FLOAT, 0, CubeVertices);
    glEnableClientState(GL_VERTEX_ARRAY);
    glShadeModel(GL_FLAT);
}

void display()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // reshape leaves the model-view matrix current.
    glLoadIdentity();
    lookAt(0.0f, 0.0f, 3.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f);
    glRotatef(xrot, 1.0f, 0.0f, 0.0f);
    glRotatef(yrot, 0.0f, 1.0f, 0.0f);
    drawFacePair(0, 1.0f, 0.0f, 0.0f);
    drawFacePair(2, 0.0f, 1.0f, 0.0f);
    drawFacePair(4, 0.0f, 0.0f, 1.0f);
    glFlush();
    glutSwapBuffers();
}
