// The special-key and menu callbacks.
#include "commands.h"

#include "toolkit_api.h"

#include <cstdlib>

void special(int key, int /*x*/, int /*y*/)
{
    if (key == GLUT_KEY_UP)
        std::exit(0);
}

void menu(int value)
{
    if (value == kQuitMenuValue)
        std::exit(0);
}
