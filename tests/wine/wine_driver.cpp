// quobix.exe started on Wine, what of its output is the toolkit's complaint about Wine, and its
// window's pixel format.
#include "wine_driver.h"

#include <map>
#include <regex>
#include <sstream>
#include <utility>

#include "wine_session.h"
#include "wine_paths.h"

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

bool WineDriver::start(const std::vector<std::string> &arguments, const std::string &executable)
{
    if (!stop())
        return false;
    program_ = startWindows(executable.empty() ? kQuobixExe : executable, arguments);
    return waitForTheWindow();
}

bool WineDriver::takeKeyboard() { return movePointerInto(window_, 20, 20) && xdotool({"click", "3"}); }

bool WineDriver::printsNothingOfItsOwn(const std::string &output) const
{
    return output.empty() || std::regex_match(output, kDisplayNameWarning);
}

SurfaceFormat WineDriver::surfaceFormat()
{
    Program reader = startWindows(kPixelFormatReaderExe, {});
    if (waitForExit(reader, pace.seconds(Awaited::Run)) != 0)
        return {};
    std::map<std::string, long> fields;
    std::istringstream lines(programOutput(reader));
    std::string name;
    for (long value; lines >> name >> value;)
        fields[name] = value;
    const std::pair<SurfaceField, const char *> sizes[] = {
        {SurfaceField::Layer, "iLayerType"},
        {SurfaceField::ColourBits, "cColorBits"},
        {SurfaceField::RedBits, "cRedBits"},
        {SurfaceField::GreenBits, "cGreenBits"},
        {SurfaceField::BlueBits, "cBlueBits"},
        {SurfaceField::AlphaBits, "cAlphaBits"},
        {SurfaceField::DepthBits, "cDepthBits"},
        {SurfaceField::StencilBits, "cStencilBits"},
        {SurfaceField::AccumRedBits, "cAccumRedBits"},
        {SurfaceField::AccumGreenBits, "cAccumGreenBits"},
        {SurfaceField::AccumBlueBits, "cAccumBlueBits"},
        {SurfaceField::AccumAlphaBits, "cAccumAlphaBits"},
        {SurfaceField::AuxBuffers, "cAuxBuffers"},
        {SurfaceField::SampleBuffers, "sampleBuffers"},
        {SurfaceField::Samples, "samples"},
    };
    SurfaceFormat format;
    bool read = true;
    std::size_t taken = 0;
    const auto field = [&](const char *key) {
        const auto found = fields.find(key);
        read = read && found != fields.end();
        taken += found != fields.end();
        return found == fields.end() ? 0L : found->second;
    };
    for (const auto &[surfaceField, key] : sizes)
        format[surfaceField] = static_cast<int>(field(key));
    const long flags = field("dwFlags");
    format[SurfaceField::DrawsToWindow] = (flags & PFD_DRAW_TO_WINDOW) != 0;
    format[SurfaceField::UsesGl] = (flags & PFD_SUPPORT_OPENGL) != 0;
    format[SurfaceField::DoubleBuffered] = (flags & PFD_DOUBLEBUFFER) != 0;
    format[SurfaceField::Stereo] = (flags & PFD_STEREO) != 0;
    format[SurfaceField::Rgba] = field("iPixelType") == PFD_TYPE_RGBA;
    // A field the reader sends and nothing here takes would go unchecked.
    return read && taken == fields.size() ? format : SurfaceFormat();
}
