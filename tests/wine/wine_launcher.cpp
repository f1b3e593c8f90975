// quobix.exe started on Wine, what of its output is the toolkit's complaint about Wine, and its
// window's pixel format.
#include "wine_launcher.h"

#include <map>
#include <sstream>

#include "wine_session.h"

namespace {

// freeglut takes the DISPLAY variable, which Wine hands on from the X session, for the name of a
// Windows display device, and warns once when Windows knows no such device.
const std::regex
    kDisplayNameWarning("freeglut \\([^\n]*\\): fgPlatformInitialize: CreateDC failed, Screen size "
                        "info may be incorrect\r\nThis is quite likely caused by a bad '-display' "
                        "parameter\r\n");

// PIXELFORMATDESCRIPTOR's flags and pixel type, as wingdi.h defines them.
constexpr long PFD_DOUBLEBUFFER = 0x1, PFD_STEREO = 0x2, PFD_DRAW_TO_WINDOW = 0x4, PFD_SUPPORT_OPENGL = 0x20;
constexpr long PFD_TYPE_RGBA = 0;

} // namespace

bool WineLauncher::start(const std::vector<std::string> &arguments, const std::string &exe)
{
    if (!stop())
        return false;
    program_ = startWindows(exe, arguments);
    return waitForTheWindow(kStartSeconds);
}

bool WineLauncher::takeKeyboard() { return movePointerInto(window_, 20, 20) && xdotool({"click", "3"}); }

bool WineLauncher::printsNothingOfItsOwn(const std::string &output) const
{
    return output.empty() || std::regex_match(output, kDisplayNameWarning);
}

SurfaceFormat WineLauncher::surfaceFormat()
{
    Program reader = startWindows(PIXEL_FORMAT_READER_EXE, {});
    SurfaceFormat format;
    if (waitForExit(reader, kStartSeconds) != 0)
        return format;
    std::map<std::string, long> fields;
    std::istringstream lines(programOutput(reader));
    std::string name;
    for (long value; lines >> name >> value;)
        fields[name] = value;
    const auto field = [&](const char *key) {
        const auto found = fields.find(key);
        format.found = format.found && found != fields.end();
        return found == fields.end() ? 0 : static_cast<int>(found->second);
    };
    format.found = true;
    const long flags = field("dwFlags");
    format.drawsToWindow = (flags & PFD_DRAW_TO_WINDOW) != 0;
    format.usesGl = (flags & PFD_SUPPORT_OPENGL) != 0;
    format.doubleBuffered = (flags & PFD_DOUBLEBUFFER) != 0;
    format.stereo = (flags & PFD_STEREO) != 0;
    format.rgba = field("iPixelType") == PFD_TYPE_RGBA;
    format.layer = field("iLayerType");
    format.colour = field("cColorBits");
    format.red = field("cRedBits");
    format.green = field("cGreenBits");
    format.blue = field("cBlueBits");
    format.alpha = field("cAlphaBits");
    format.depth = field("cDepthBits");
    format.stencil = field("cStencilBits");
    format.accumRed = field("cAccumRedBits");
    format.accumGreen = field("cAccumGreenBits");
    format.accumBlue = field("cAccumBlueBits");
    format.accumAlpha = field("cAccumAlphaBits");
    format.auxBuffers = field("cAuxBuffers");
    format.sampleBuffers = field("sampleBuffers");
    format.samples = field("samples");
    return format;
}
