// quobix.exe's resources as Windows reads them, on Wine: its version details give the changelog's
// version, the product's name and LICENSE's copyright; its first icon is GLUT_ICON, at every size
// of the committed icons; and in the running program the window class has that icon and the
// embedded manifest is applied.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "program_driver.h"
#include "wine_session.h"
#include "wine_paths.h"

namespace {

namespace fs = std::filesystem;
// Windows' four version numbers.
constexpr std::size_t kVersionNumbers = 4;
// What GetProcessDpiAwareness answers for a program aware of the system's DPI
// (PROCESS_SYSTEM_DPI_AWARE).
constexpr char kSystemAware[] = "1";
// The Windows version a program declared for Windows 10 and 11 is told.
constexpr char kWindows10[] = "10.0";

using Fields = std::map<std::string, std::string>;

// A program's "name value" lines; fails the test when it does not end with 0 in time.
Fields fieldsPrinted(Program program)
{
    EXPECT_TRUE(endsWith(program, 0, kWindowsPace, Awaited::Run));
    Fields fields;
    std::istringstream lines(programOutput(program));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t space = line.find(' ');
        if (space != std::string::npos)
            fields[line.substr(0, space)] = line.substr(space + 1);
    }
    return fields;
}

std::string sourcePath(const std::string &path) { return std::string(kSourceDir) + "/" + path; }

// Debian's own reading of the changelog's newest entry.
std::string changelogVersion()
{
    Program parse =
        startProgram("dpkg-parsechangelog", {"-l", sourcePath("debian/changelog"), "-SVersion"}, "");
    EXPECT_TRUE(endsWith(parse, 0, kMachinePace, Awaited::Run));
    std::string version = programOutput(parse);
    version.erase(version.find_last_not_of('\n') + 1);
    return version;
}

// The version's leading numbers, without an epoch or a Debian revision, four of them.
std::string windowsVersionNumbers(const std::string &version)
{
    std::smatch upstream;
    std::regex_search(version, upstream, std::regex("^(?:[0-9]+:)?([0-9]+(?:\\.[0-9]+)*)"));
    std::vector<std::string> numbers;
    std::istringstream parts(upstream[1].str());
    for (std::string part; std::getline(parts, part, '.');)
        numbers.push_back(part);
    numbers.resize(kVersionNumbers, "0");
    return numbers[0] + "." + numbers[1] + "." + numbers[2] + "." + numbers[3];
}

std::string licenceCopyright()
{
    std::istringstream lines(readFile(sourcePath("LICENSE")));
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("Copyright ", 0) == 0)
            return line;
    return "";
}

// "16x16 32x32 ...": the sizes of data/icons' pictures, smallest first.
std::string committedIconSizes()
{
    std::vector<int> sizes;
    const std::regex icon("quobix-([0-9]+)\\.png");
    std::smatch size;
    for (const fs::directory_entry &entry : fs::directory_iterator(sourcePath("data/icons"))) {
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, size, icon))
            sizes.push_back(std::stoi(size[1]));
    }
    std::sort(sizes.begin(), sizes.end());
    std::string text;
    for (int s : sizes)
        text += (text.empty() ? "" : " ") + std::to_string(s) + "x" + std::to_string(s);
    return text;
}

Fields exeResources() { return fieldsPrinted(startWindows(kExeResourcesExe, {windowsPath(kQuobixExe)})); }

TEST(QuobixExeResources, TheVersionDetailsGiveTheChangelogsVersionTheNameAndTheCopyright)
{
    const std::string version = changelogVersion();
    ASSERT_FALSE(version.empty());
    Fields details = exeResources();
    EXPECT_EQ(details["fileVersion"], windowsVersionNumbers(version));
    EXPECT_EQ(details["productVersion"], windowsVersionNumbers(version));
    EXPECT_EQ(details["FileVersion"], version);
    EXPECT_EQ(details["ProductVersion"], version);
    EXPECT_EQ(details["ProductName"], "Quobix");
    EXPECT_EQ(details["FileDescription"], QUOBIX_DESCRIPTION);
    EXPECT_EQ(details["LegalCopyright"], licenceCopyright());
    EXPECT_EQ(details["OriginalFilename"], "quobix.exe");
    EXPECT_EQ(details["InternalName"], "quobix");
}

TEST(QuobixExeResources, TheFirstIconIsGlutIconAtEveryCommittedSizeAndTheManifestIsEmbedded)
{
    Fields resources = exeResources();
    EXPECT_EQ(resources["firstIcon"], "GLUT_ICON");
    EXPECT_EQ(resources["iconSizes"], committedIconSizes());
    EXPECT_EQ(resources["manifestBytes"],
              std::to_string(fs::file_size(sourcePath("data/windows/quobix.manifest"))));
}

// quobix.exe running, and what its window's own thread reports.
class RunningQuobix : public ::testing::Test {
protected:
    void SetUp() override
    {
        quobix = startWindows(kQuobixExe, {});
        ASSERT_NE(waitForWindow(kTitle, kWindowsPace.seconds(Awaited::Window)), 0u)
            << "no window; " << kWindowsPace.reached(Awaited::Window) << "; output: " << programOutput(quobix)
            << "; " << howItStands(quobix);
        seen = fieldsPrinted(startWindows(kRunningResourcesReaderExe, {}));
    }

    void TearDown() override
    {
        stopProgram(quobix);
        EXPECT_TRUE(waitForNoWindow(kWindowsPace))
            << "the window stayed; " << kWindowsPace.reached(Awaited::End);
    }

    Program quobix;
    Fields seen;
};

TEST_F(RunningQuobix, TheWindowClassHasTheProgramsGlutIcon)
{
    EXPECT_NE(seen["glutIcon"], "0") << "quobix.exe has no icon named GLUT_ICON";
    EXPECT_EQ(seen["classIcon"], seen["glutIcon"]);
    EXPECT_NE(seen["classIcon"], seen["fallbackIcon"]) << "the toolkit's stand-in icon";
}

TEST_F(RunningQuobix, TheEmbeddedManifestIsApplied)
{
    EXPECT_EQ(seen["processDpiAwareness"], kSystemAware);
    EXPECT_EQ(seen["windowsMajor"] + "." + seen["windowsMinor"], kWindows10);
}

} // namespace
