// The Xvfb that each test program starts once for all its tests, and the checks of a frame's
// place in the window.
#include "program_fixture.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "camera_model.h"

namespace {

// Keeps one X server for the whole test process and supplies the helpers that start the program on
// it and judge its frames. The environment's SetUp fills this string before the first test and
// testDisplay hands it out, so it is empty until then. The wait for a frame repeats a grab and the
// same outline check that tests can call directly.
std::string display;

class XServer : public ::testing::Environment {
public:
    void SetUp() override
    {
        std::string why;
        display = startXvfb(kScreenWidth, kScreenHeight, &why);
        if (display.empty()) {
            // A failed assertion here would mark every test skipped, and CTest would pass them.
            std::fprintf(stderr, "The tests need an X server, and Xvfb did not start: %s\n", why.c_str());
            std::exit(1);
        }
    }
    void TearDown() override { stopXvfb(); }
};

// GoogleTest owns the environment and deletes it. Registering it in a static initializer puts it
// in place before the tests run.
const ::testing::Environment *const xServer = ::testing::AddGlobalTestEnvironment(new XServer);

} // namespace

const std::string &testDisplay() { return display; }

Program startQuobix(const std::vector<std::string> &arguments, const std::string &display,
                    const std::vector<std::string> &extraEnvironment)
{
    std::vector<std::string> environment = kQuobixEnvironment;
    environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
    return startProgram(kQuobixPath, arguments, display, environment);
}

bool fitsTheWindow(const Image &image, std::string *why)
{
    const DrawnBounds box = drawnBounds(image);
    if (box.right < 0) {
        if (why != nullptr)
            *why = "nothing drawn";
        return false;
    }
    // Half a pixel of rasterization on each side, and a pixel of slack.
    constexpr double kSlack = 1.5;
    // Only the height sets the expected scale; the width just moves the centre.
    const double smallest = camera_model::sphereOutlineRadiusPixels(camera_model::kHalfEdge, image.height);
    const double largest =
        camera_model::sphereOutlineRadiusPixels(std::sqrt(3.0) * camera_model::kHalfEdge, image.height);
    const double cx = image.width / 2.0, cy = image.height / 2.0;
    // The bounds are inclusive pixel indices, hence the + 1 on the right and top: in a width of
    // 300, pixels 100 to 199 give 50 on both sides of 150.
    const double halves[] = {cx - box.left, box.right + 1 - cx, cy - box.bottom, box.top + 1 - cy};
    for (double half : halves)
        if (half < smallest - kSlack || half > largest + kSlack) {
            if (why != nullptr)
                *why = "drawn from x " + std::to_string(box.left) + " to " + std::to_string(box.right) +
                       ", y " + std::to_string(box.bottom) + " to " + std::to_string(box.top) + " in " +
                       std::to_string(image.width) + "x" + std::to_string(image.height) +
                       "; each half must be " + std::to_string(smallest) + " to " + std::to_string(largest);
            return false;
        }
    return true;
}

bool waitForFrameAtSize(Window window, int width, int height, double seconds)
{
    return waitUntil(seconds, 0.02, [&] {
        const Image image = grabWindow(window);
        // The outline is judged against the grab's own size, so the requested size needs its own
        // test.
        return image.width == width && image.height == height && fitsTheWindow(image);
    });
}

bool waitForNoWindow()
{
    return waitUntil(kEndSeconds, 0.02, [] { return windowsTitled(kTitle).empty(); });
}
