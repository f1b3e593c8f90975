// A program of the toolkit alone, not of the cube: it makes GLUT's menu and window calls and prints
// what the toolkit answers, a line each, for the tests of freeglut's ES build and its patches.
// Usage: toolkit_calls [GLUT OPTION...] [CONTEXT_MAJOR_VERSION]. Choosing an entry prints
// "chosen VALUE from MENU" and ends it with status 0.
#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr char kFirstTitle[] = "Toolkit calls";
constexpr char kSecondTitle[] = "Toolkit calls second";
// Side by side, so that neither covers the other without a window manager.
constexpr int kWindowSize = 300;
constexpr int kSecondWindowX = 320;
// The entries of the two menus and their values.
struct Entry {
    const char *label;
    int value;
};
constexpr Entry kLeftEntries[] = {{"First", 11}, {"Second", 12}, {"Third", 13}};
constexpr Entry kRightEntries[] = {{"Other", 21}};

// Each window one flat colour: the first blue, the second green.
void displayFirst()
{
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
}

void displaySecond()
{
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
}

void chosen(int value)
{
    std::printf("chosen %d from %d\n", value, glutGetMenu());
    std::exit(0);
}

// A menu of the entries on the button, in the current window; its id as glutCreateMenu gave it.
template <int count>
void makeMenu(const Entry (&entries)[count], int button)
{
    const int menu = glutCreateMenu(chosen);
    std::printf("menu %d current %d\n", menu, glutGetMenu());
    for (const Entry &entry : entries)
        glutAddMenuEntry(entry.label, entry.value);
    std::printf("entries %d\n", glutGet(GLUT_MENU_NUM_ITEMS));
    glutAttachMenu(button);
}

int makeWindow(const char *title, int x, void (*display)())
{
    glutInitWindowPosition(x, 0);
    const int window = glutCreateWindow(title);
    std::printf("window %d %s\n", window, reinterpret_cast<const char *>(glGetString(GL_VERSION)));
    glutDisplayFunc(display);
    return window;
}

} // namespace

int main(int argc, char **argv)
{
    glutInit(&argc, argv);
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [GLUT OPTION...] [CONTEXT_MAJOR_VERSION]\n", argv[0]);
        return 2;
    }
    if (argc == 2)
        glutInitContextVersion(std::atoi(argv[1]), 0);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB);
    glutInitWindowSize(kWindowSize, kWindowSize);
    makeWindow(kFirstTitle, 0, displayFirst);
    makeMenu(kLeftEntries, GLUT_LEFT_BUTTON);
    makeMenu(kRightEntries, GLUT_RIGHT_BUTTON);
    makeWindow(kSecondTitle, kSecondWindowX, displaySecond);
    // What the tests read while the windows are open.
    std::fflush(stdout);
    glutMainLoop();
    return 0;
}
