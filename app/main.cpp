// The program's main: sets up the toolkit, the window, the scene's callbacks and the menu, then
// hands control to the toolkit's loop, which the program leaves only by ending.
#include "camera.h"
#include "commands.h"
#include "scene.h"
#include "toolkit_api.h"

int main(int argc, char **argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_DEPTH);
    glutCreateWindow("Quobix");
    init();
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    glutSpecialFunc(special);
    glutIdleFunc(idle);
    glutCreateMenu(menu);
    glutAddMenuEntry("Quit", kQuitMenuValue);
    glutAttachMenu(GLUT_LEFT_BUTTON);
    glutMainLoop();
    return 0;
}
