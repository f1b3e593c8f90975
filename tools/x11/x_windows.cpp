// Finding top-level windows by title and reading what the screen shows of them.
#include "x_windows.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cstdint>

namespace {

Display *connection = nullptr;

// One colour channel of a pixel, by the visual's mask for it, scaled to 8 bits: a 16-bit display
// keeps 5 or 6 bits of a channel, its full value must still read as 255.
std::uint8_t channel(unsigned long pixel, unsigned long mask)
{
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;
    const unsigned long largest = mask >> shift;
    return static_cast<std::uint8_t>((((pixel & mask) >> shift) * 255 + largest / 2) / largest);
}

XErrorHandler xlibErrorHandler = nullptr;

// A window may be destroyed between being listed and being read (menus close, Wine makes and
// destroys windows of its own): that is no error of the program looked at. Xlib's own handler,
// which ends the process, reports every other error.
int ignoreVanishedWindows(Display *display, XErrorEvent *error)
{
    return error->error_code == BadWindow ? 0 : xlibErrorHandler(display, error);
}

} // namespace

bool connectToDisplay(const char *name)
{
    disconnectFromDisplay();
    connection = XOpenDisplay(name);
    if (connection != nullptr && xlibErrorHandler == nullptr)
        xlibErrorHandler = XSetErrorHandler(ignoreVanishedWindows);
    return connection != nullptr;
}

void disconnectFromDisplay()
{
    if (connection != nullptr)
        XCloseDisplay(connection);
    connection = nullptr;
}

Display *xConnection() { return connection; }

std::vector<Window> topLevelWindows()
{
    std::vector<Window> windows;
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    XSync(connection, False);
    if (XQueryTree(connection, DefaultRootWindow(connection), &root, &parent, &children, &count))
        windows.assign(children, children + count);
    if (children != nullptr)
        XFree(children);
    return windows;
}

namespace {

bool isTitled(Window window, const std::string &title)
{
    char *name = nullptr;
    if (!XFetchName(connection, window, &name) || name == nullptr)
        return false;
    const bool same = title == name;
    XFree(name);
    return same;
}

// The window that a window manager manages inside its frame, the one below it with WM_STATE,
// which the manager gives each window it manages; 0 when there is none.
Window managedWindowIn(Window frame)
{
    const Atom state = XInternAtom(connection, "WM_STATE", False);
    Window root, parent, *children = nullptr, managed = 0;
    unsigned int count = 0;
    if (!XQueryTree(connection, frame, &root, &parent, &children, &count))
        return 0;
    for (unsigned int i = 0; i < count && managed == 0; ++i) {
        Atom type = None;
        int format;
        unsigned long items, left;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(connection, children[i], state, 0, 0, False, AnyPropertyType, &type, &format,
                               &items, &left, &data) == Success &&
            type != None)
            managed = children[i];
        if (data != nullptr)
            XFree(data);
        if (managed == 0)
            managed = managedWindowIn(children[i]);
    }
    if (children != nullptr)
        XFree(children);
    return managed;
}

} // namespace

std::vector<Window> windowsTitled(const std::string &title)
{
    std::vector<Window> found;
    for (Window window : topLevelWindows()) {
        if (isTitled(window, title)) {
            found.push_back(window);
            continue;
        }
        // A window manager puts each window it manages into a frame of its own.
        const Window managed = managedWindowIn(window);
        if (managed != 0 && isTitled(managed, title))
            found.push_back(managed);
    }
    return found;
}

bool isViewable(Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(connection, window, &attributes) && attributes.map_state == IsViewable;
}

Window waitForWindow(const std::string &title, double seconds)
{
    Window found = 0;
    waitUntil(seconds, kPollSeconds, [&] {
        for (Window window : windowsTitled(title))
            if (isViewable(window)) {
                found = window;
                return true;
            }
        return false;
    });
    return found;
}

Geometry windowGeometry(Window window)
{
    Geometry geometry;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(connection, window, &attributes))
        return geometry;
    Window child;
    XTranslateCoordinates(connection, window, DefaultRootWindow(connection), 0, 0, &geometry.x, &geometry.y,
                          &child);
    geometry.width = attributes.width;
    geometry.height = attributes.height;
    return geometry;
}

RgbPicture grabWindow(Window window)
{
    // The toolkit's default position puts the window a pixel past the screen's corner, and X
    // cannot read a window that is not wholly on screen: read what the screen shows of it, and
    // leave the part off screen black.
    RgbPicture picture;
    const Geometry g = windowGeometry(window);
    if (g.width <= 0 || g.height <= 0)
        return picture;
    picture.width = g.width;
    picture.height = g.height;
    picture.pixels.assign(static_cast<std::size_t>(g.width) * g.height, kBlack);
    const int screenWidth = DisplayWidth(connection, DefaultScreen(connection));
    const int screenHeight = DisplayHeight(connection, DefaultScreen(connection));
    const int left = std::max(g.x, 0), top = std::max(g.y, 0);
    const int right = std::min(g.x + g.width, screenWidth), bottom = std::min(g.y + g.height, screenHeight);
    if (right <= left || bottom <= top)
        return picture;
    XImage *grabbed = XGetImage(connection, DefaultRootWindow(connection), left, top, right - left,
                                bottom - top, AllPlanes, ZPixmap);
    if (grabbed == nullptr)
        return picture;
    const bool packed = grabbed->bits_per_pixel == 32 && grabbed->byte_order == LSBFirst;
    for (int row = 0; row < bottom - top; ++row)
        for (int column = 0; column < right - left; ++column) {
            const unsigned long pixel = packed
                                            ? *reinterpret_cast<const std::uint32_t *>(
                                                  grabbed->data + row * grabbed->bytes_per_line + 4 * column)
                                            : XGetPixel(grabbed, column, row);
            const int x = left - g.x + column, y = g.height - 1 - (top - g.y + row);
            picture.pixels[static_cast<std::size_t>(y) * g.width + x] = {channel(pixel, grabbed->red_mask),
                                                                         channel(pixel, grabbed->green_mask),
                                                                         channel(pixel, grabbed->blue_mask)};
        }
    XDestroyImage(grabbed);
    return picture;
}
