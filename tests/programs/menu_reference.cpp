// A window of the toolkit with a one-entry pop-up menu on the left button, its label given on the
// command line: the toolkit's own picture of a menu entry, for tests to hold the program's to. Each
// build of the tests builds it with the toolkit of its build of the program.
// Usage: menu_reference TITLE LABEL. Choosing the entry ends it with status 0.
#include <GL/glut.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kEntryValue = 1;

// One flat colour under the menu, so that a menu not yet drawn shows as a single colour.
void display()
{
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
}

void menu(int value)
{
    if (value == kEntryValue)
        std::exit(0);
}

} // namespace

int main(int argc, char **argv)
{
    glutInit(&argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s TITLE LABEL\n", argv[0]);
        return 2;
    }
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB);
    glutCreateWindow(argv[1]);
    glutDisplayFunc(display);
    glutCreateMenu(menu);
    glutAddMenuEntry(argv[2], kEntryValue);
    glutAttachMenu(GLUT_LEFT_BUTTON);
    glutMainLoop();
    return 0;
}
