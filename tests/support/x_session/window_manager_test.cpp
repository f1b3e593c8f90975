// The window manager of the tests: once started it manages the screen, so that a window mapped
// then comes in its frame and is found by its title there, and once ended it manages nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "window_manager.h"
#include "x_session.h"

namespace {

constexpr char kWindowTitle[] = "Managed window";

// A private Xvfb for the whole test program; without it the test program fails at once.
class XServer : public ::testing::Environment {
public:
    void SetUp() override
    {
        std::string why;
        if (startXvfb(640, 480, &why).empty()) {
            std::fprintf(stderr, "The tests need an X server, and Xvfb did not start: %s\n", why.c_str());
            std::exit(1);
        }
    }
    void TearDown() override { stopXvfb(); }
};

const ::testing::Environment *const xServer = ::testing::AddGlobalTestEnvironment(new XServer);

// A top-level window of the test's own, titled, mapped at once.
Window mapWindow()
{
    Display *display = xConnection();
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 100, 100, 0, 0, 0);
    XStoreName(display, window, kWindowTitle);
    XMapWindow(display, window);
    XFlush(display);
    return window;
}

class UnderWindowManager : public ::testing::TestWithParam<const char *> {};

TEST_P(UnderWindowManager, ManagesTheScreenFromItsStartToItsEnd)
{
    {
        WindowManager manager(GetParam());
        ASSERT_TRUE(manager.ready()) << manager.why();
        EXPECT_TRUE(windowManagerRuns());
        const Window window = mapWindow();
        // The window manager maps it as it was asked to.
        ASSERT_EQ(waitForWindow(kWindowTitle, kMachinePace.seconds(Awaited::Window)), window)
            << "not mapped, or not found in its frame; " << kMachinePace.reached(Awaited::Window);
        // Shown only once framed: the manager took the map request.
        EXPECT_TRUE(isFramed(window));
        XDestroyWindow(xConnection(), window);
    }
    EXPECT_FALSE(windowManagerRuns()) << "still managing once ended";
}

INSTANTIATE_TEST_SUITE_P(Debian, UnderWindowManager, ::testing::ValuesIn(kWindowManagers),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             return std::string(info.param);
                         });

} // namespace
