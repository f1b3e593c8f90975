// quobix-grab: saves what the screen shows of the first mapped window with a given title as a PNG.
// Usage: quobix-grab TITLE OUTPUT.png, on the X display that DISPLAY names.
#include <X11/Xlib.h>

#include <cstdio>

#include "image.h"
#include "x_windows.h"

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s TITLE OUTPUT.png\n", argv[0]);
        return 2;
    }
    if (!connectToDisplay(nullptr)) {
        std::fprintf(stderr, "%s: cannot open the X display\n", argv[0]);
        return 1;
    }
    const Window window = waitForWindow(argv[1], 10.0);
    if (window == 0) {
        std::fprintf(stderr, "%s: no window titled %s\n", argv[0], argv[1]);
        return 1;
    }
    if (!writePng(grabWindow(window), argv[2])) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
