// quobix-render: draws one frame of the cube offscreen through OpenGL ES 1.1 and saves it as a PNG.
// Usage: quobix-render OUTPUT.png [WIDTH HEIGHT [FRAME]], FRAME being the number of idle steps.
#include <cstdio>
#include <cstdlib>

#include "camera.h"
#include "image.h"
#include "offscreen_gl.h"
#include "scene.h"

namespace {

int positiveArgument(const char *text, int fallback)
{
    if (text == nullptr)
        return fallback;
    char *end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return (*end == '\0' && value > 0 && value <= 8192) ? static_cast<int>(value) : -1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 5) {
        std::fprintf(stderr, "usage: %s OUTPUT.png [WIDTH HEIGHT [FRAME]]\n", argv[0]);
        return 2;
    }
    const int width = positiveArgument(argc > 2 ? argv[2] : nullptr, 300);
    const int height = positiveArgument(argc > 3 ? argv[3] : nullptr, 300);
    const int frame = argc > 4 ? std::atoi(argv[4]) : 0;
    if (width < 0 || height < 0 || frame < 0) {
        std::fprintf(stderr, "%s: width and height must be 1 to 8192, the frame 0 or more\n", argv[0]);
        return 2;
    }
    const char *error = "";
    if (!openOffscreenGl(width, height, &error)) {
        std::fprintf(stderr, "%s: no offscreen OpenGL ES 1.1: %s\n", argv[0], error);
        return 1;
    }
    init();
    reshape(width, height);
    for (int i = 0; i < frame; ++i)
        idle();
    display();
    const Image image = readFrame(width, height);
    closeOffscreenGl();
    if (!writePng(image, argv[1])) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
