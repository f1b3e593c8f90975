// quobix-grab: saves what the screen shows of the first mapped window with a given title as a PNG,
// once the window is drawn. Usage: quobix-grab TITLE OUTPUT.png, on the X display DISPLAY names.
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>

#include "picture.h"
#include "x_windows.h"

namespace {

// The window comes as the program has started, which an emulated processor on a busy machine
// takes seconds to do.
constexpr double kWindowSeconds = 30.0;
// A window of one flat colour is not drawn yet: a program's first frame can take seconds, more so
// on a busy machine or an emulated processor. After this long it is saved as it is.
constexpr double kDrawnSeconds = 30.0;

bool oneColour(const RgbPicture &picture)
{
    return std::all_of(picture.pixels.begin(), picture.pixels.end(),
                       [&](const Rgb &pixel) { return pixel == picture.pixels.front(); });
}

} // namespace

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
    const Window window = waitForWindow(argv[1], kWindowSeconds);
    if (window == 0) {
        std::fprintf(stderr, "%s: no window titled %s\n", argv[0], argv[1]);
        return 1;
    }
    RgbPicture picture;
    waitUntil(kDrawnSeconds, kPollSeconds, [&] { return !oneColour(picture = grabWindow(window)); });
    if (!writePng(picture, argv[2])) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
