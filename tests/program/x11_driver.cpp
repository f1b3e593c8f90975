// The Xvfb that each Linux test program starts once for all its tests, and quobix started on it.
#include "x11_driver.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Empty until the environment's SetUp has run, so testDisplay() gives a usable name only from then
// on.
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

// Registered during static initialisation, before the tests run. GoogleTest takes ownership of the
// object and deletes it, so nothing here may.
const ::testing::Environment *const xServer = ::testing::AddGlobalTestEnvironment(new XServer);

} // namespace

const std::string &testDisplay() { return display; }

Program startQuobix(const std::vector<std::string> &arguments, const std::string &display,
                    const std::vector<std::string> &extraEnvironment)
{
    std::vector<std::string> environment = kQuobixEnvironment;
    // This extends a copy, so one start's extras do not carry over into the next.
    environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
    return startProgramOn(kProgramEmulator, kQuobixPath, arguments, display, environment);
}

X11Driver::X11Driver(const std::string &windowManager) : ProgramDriver(kBuildPace)
{
    // An empty name leaves windowManager_ null, which startWith and takeKeyboard read as running
    // without a manager.
    if (!windowManager.empty())
        windowManager_ = std::make_unique<WindowManager>(windowManager);
}

bool X11Driver::start(const std::vector<std::string> &arguments, const std::string &executable)
{
    // The start is passed as a callable so that startWith can stop the previous program first.
    // Capturing by reference is sound because startWith calls it before returning.
    return startWith([&] {
        return executable.empty() ? startQuobix(arguments, testDisplay(), surfaceReadingSettings())
                                  : startProgram(executable, arguments, testDisplay());
    });
}

bool X11Driver::startMenuReference(const std::string &label)
{
    return startWith([&] {
        return startProgramOn(kProgramEmulator, kMenuReferencePath, {kTitle, label}, testDisplay());
    });
}

// Each step relies on the one before: window_ is used for the frame check and the keyboard only
// once waitForTheWindow has succeeded.
bool X11Driver::startWith(const std::function<Program()> &starting)
{
    if (!stop())
        return false;
    if (windowManager_ && !windowManager_->ready()) {
        ADD_FAILURE() << windowManager_->why();
        return false;
    }
    program_ = starting();
    if (!waitForTheWindow())
        return false;
    if (windowManager_ && !isFramed(window_)) {
        ADD_FAILURE() << "the window manager did not frame the window";
        return false;
    }
    return takeKeyboard();
}

bool X11Driver::takeKeyboard()
{
    // Without a manager, success means only that the pointer was moved; the focus itself is not
    // checked here.
    if (!windowManager_)
        return movePointerInto(window_, 20, 20);
    Window focus = 0;
    int revert = 0;
    // The manager gives the window the keyboard.
    return xdotool({"windowactivate", "--sync", std::to_string(window_)}) &&
           waitUntil(seconds(Awaited::Foreground), kPollSeconds, [&] {
               // Asked afresh at each poll, since the X input focus may reach the window later
               // than its activation.
               XGetInputFocus(xConnection(), &focus, &revert);
               return focus == window_;
           });
}

std::vector<BuildUnderTest> underWindowManagers()
{
    std::vector<BuildUnderTest> builds;
    // The lambda copies the pointer, as it runs after the loop variable is gone. Each call makes a
    // new driver with its own manager.
    for (const char *manager : kWindowManagers)
        builds.push_back({std::string(kBuildName) + "_" + manager,
                          [manager] { return std::make_unique<X11Driver>(manager); }});
    return builds;
}

Window X11Driver::shownMenu()
{
    const std::vector<Window> menus = mappedMenus();
    // 0 stands for no menu, as X gives no window that id; of several, the first listed is taken.
    return menus.empty() ? 0 : menus.front();
}
