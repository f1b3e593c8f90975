// The ES builds' own cases: the program draws with the OpenGL ES 1.x context it claims, is linked
// with OpenGL ES 1.1 and EGL and no other GL, and without an EGL driver ends at once with the
// toolkit's message.
#include <gtest/gtest.h>

#include <EGL/egl.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bad_start.h"
#include "egl_record.h"
#include "x11_driver.h"

namespace {

// What every OpenGL ES 1.x Common profile context's GL_VERSION starts with.
constexpr char kEs1CommonVersion[] = "OpenGL ES-CM 1.";
constexpr int kEs1ClientVersion = 1;

// The shared libraries that the program names in its dynamic section.
std::set<std::string> neededLibraries(const std::string &program, std::string *output)
{
    Program readelf = startProgram(QUOBIX_READELF, {"-d", program}, "");
    if (waitForExit(readelf, kBuildPace.seconds(Awaited::End)) != 0)
        return {};
    *output = programOutput(readelf);
    std::set<std::string> needed;
    std::istringstream lines(*output);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t open = line.find("(NEEDED)") != std::string::npos ? line.find('[') : std::string::npos;
        const std::size_t close = line.find(']', open);
        if (open != std::string::npos && close != std::string::npos)
            needed.insert(line.substr(open + 1, close - open - 1));
    }
    return needed;
}

bool startsWith(const std::string &text, const std::string &start) { return text.rfind(start, 0) == 0; }

class EsProgram : public LinuxProgram {};

TEST_F(EsProgram, DrawsWithTheOpenGlEs1ContextItClaims)
{
    const EglRecord record = eglRecordOf(driver->window(), kBuildPace.seconds(Awaited::Window));
    ASSERT_TRUE(record.complete) << "no context was made current on the window; output: " << driver->output();
    EXPECT_TRUE(startsWith(record.glVersion, kEs1CommonVersion)) << record.glVersion;
    const auto version = record.context.find(EGL_CONTEXT_CLIENT_VERSION);
    ASSERT_NE(version, record.context.end()) << "the context's client version was not read";
    EXPECT_EQ(version->second, kEs1ClientVersion);
}

// Desktop GL, through glvnd (libOpenGL, libGLX) or not (libGL), or OpenGL ES 2.0, whose library
// has the calls that ES 2.0 kept from ES 1.1 under the same names, would be a second GL interface
// in the program, and on the handheld there is none.
TEST(EsLinking, TheProgramNamesOpenGlEs1AndEglAndNoOtherGl)
{
    std::string output;
    const std::set<std::string> needed = neededLibraries(kQuobixPath, &output);
    ASSERT_FALSE(needed.empty()) << "readelf named no libraries:\n" << output;
    EXPECT_TRUE(needed.count("libGLESv1_CM.so.1")) << output;
    EXPECT_TRUE(needed.count("libEGL.so.1")) << output;
    for (const std::string &library : needed)
        for (const char *other : {"libGL.", "libGLX", "libOpenGL.", "libGLESv2."})
            EXPECT_FALSE(startsWith(library, other)) << library;
}

// glvnd takes the EGL drivers from the files this names, and none from an empty list.
const BadStartCase kEsBadStarts[] = {
    {"no EGL driver", BadStartDisplay::Tests, {}, {"__EGL_VENDOR_LIBRARY_FILENAMES="}, "No display available"},
};
INSTANTIATE_TEST_SUITE_P(Es, BadStart, ::testing::ValuesIn(kEsBadStarts), badStartName);

} // namespace
