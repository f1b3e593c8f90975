// The Windows ZIP as a user unpacks it: its quobix.exe stripped, with the committed icons as its
// icon and a manifest that Windows runs it by with the user's rights, a README.txt for Windows
// with CRLF line ends that names each notice the ZIP holds, and the licence notice of every
// library that the linker put into the program, as its link map records them, each holding the
// licence that the library's Debian copyright file gives (not a copy kept here).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "picture.h"
#include "process.h"
#include "windows_zip.h"
#include "wine_paths.h"

namespace {

namespace fs = std::filesystem;

// The manifest's namespaces, in which Windows looks for each of its settings.
constexpr char kAssembly[] = "urn:schemas-microsoft-com:asm.v1";
constexpr char kAssemblyV3[] = "urn:schemas-microsoft-com:asm.v3";
constexpr char kCompatibility[] = "urn:schemas-microsoft-com:compatibility.v1";
constexpr char kWindowsSettings[] = "http://schemas.microsoft.com/SMI/2005/WindowsSettings";

// An element of the manifest, by its namespace and name.
struct Element {
    const char *space;
    const char *name;
};
// What Windows must read in the manifest: one node at the path of elements from the root, an
// attribute of the last or its text, and its value.
struct ManifestSetting {
    const char *what;
    std::vector<Element> path;
    const char *node; // "@attribute", or "text()"
    const char *value;
};
const std::vector<Element> kExecutionLevel = {{kAssembly, "assembly"},
                                              {kAssemblyV3, "trustInfo"},
                                              {kAssemblyV3, "security"},
                                              {kAssemblyV3, "requestedPrivileges"},
                                              {kAssemblyV3, "requestedExecutionLevel"}};
const ManifestSetting kManifestSettings[] = {
    {"a manifest Windows reads", {{kAssembly, "assembly"}}, "@manifestVersion", "1.0"},
    // Otherwise every start would ask for an administrator's consent.
    {"the user's own rights", kExecutionLevel, "@level", "asInvoker"},
    {"no access to other programs' windows", kExecutionLevel, "@uiAccess", "false"},
    {"tested for Windows 10 and 11",
     {{kAssembly, "assembly"}, {kCompatibility, "compatibility"}, {kCompatibility, "application"},
      {kCompatibility, "supportedOS"}},
     "@Id",
     "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"},
    {"aware of the system's DPI",
     {{kAssembly, "assembly"}, {kAssemblyV3, "application"}, {kAssemblyV3, "windowsSettings"},
      {kWindowsSettings, "dpiAware"}},
     "text()",
     "true"},
};

// The XPath of a setting: how many such nodes there are, then the first one's value.
std::string countAndValue(const ManifestSetting &setting)
{
    std::string path;
    for (const Element &element : setting.path)
        path += std::string("/*[local-name()='") + element.name + "' and namespace-uri()='" + element.space + "']";
    path += std::string("/") + setting.node;
    return "concat(count(" + path + "), ' ', " + path + ")";
}

// Whose notice a part of the program needs, by the Debian package that installed it, or "quobix"
// and "freeglut" for what the build made; an empty notice for none. GCC's runtime (libgcc, the
// start and end objects) comes under the GCC Runtime Library Exception, which asks for none.
const std::map<std::string, std::string> kNotices = {
    {"quobix", "LICENSE"},
    {"freeglut", "licences/freeglut.txt"},
    {"mingw-w64-x86-64-dev", "licences/mingw-w64-runtime.txt"},
    {"gcc-mingw-w64-x86-64-win32", ""},
    {"gcc-mingw-w64-x86-64-posix", ""},
};

// Each notice, and the licences it must hold: those that the Debian copyright file gives for the
// files (DEP-5 Files patterns) that the library's linked parts are built from.
struct NoticeSource {
    std::string notice;
    std::string copyrightFile;
    std::regex files;
};
const NoticeSource kNoticeSources[] = {
    {"licences/freeglut.txt", "/usr/share/doc/libglut-dev/copyright", std::regex("(?!debian/).*")},
    {"licences/mingw-w64-runtime.txt", "/usr/share/doc/mingw-w64-x86-64-dev/copyright",
     std::regex("\\*|mingw-w64-crt/.*")},
};

// Runs a tool to its end and gives its output; fails the test when it does not end with 0.
std::string toolOutput(const std::string &program, const std::vector<std::string> &arguments,
                       const std::string &folder = "")
{
    ProgramStart how;
    how.command = {program};
    how.command.insert(how.command.end(), arguments.begin(), arguments.end());
    how.folder = folder;
    Program tool = startProgram(how);
    EXPECT_TRUE(endsWith(tool, 0, kMachinePace, Awaited::Run)) << program;
    return programOutput(tool);
}

// White space evened out (single spaces, none at the ends), without the lone dots with which a
// Debian copyright file marks a licence's blank lines.
std::string evened(const std::string &text)
{
    std::istringstream lines(text);
    std::string result;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string word;
        if (words >> word && word == "." && !(words >> word))
            continue;
        std::istringstream again(line);
        for (std::string each; again >> each;)
            result += (result.empty() ? "" : " ") + each;
    }
    return result;
}

// The licence texts that a DEP-5 copyright file gives for the files matching the pattern, each
// with its white space evened out; a licence named without a text takes that of its stand-alone
// paragraph.
std::set<std::string> licencesFor(const std::string &copyrightFile, const std::regex &files)
{
    std::map<std::string, std::string> texts;
    std::set<std::string> names;
    std::istringstream paragraphs(readFile(copyrightFile) + "\n");
    std::string filesField, name, text;
    const auto endParagraph = [&] {
        if (!name.empty() && !text.empty())
            texts.emplace(name, evened(text));
        std::istringstream patterns(filesField);
        bool matches = false;
        for (std::string pattern; patterns >> pattern;)
            matches = matches || std::regex_match(pattern, files);
        // A licence expression such as "BSD-2-clause-NetBSD and ISC" names each.
        static const std::regex joined(" (and|or) ");
        if (matches)
            for (std::sregex_token_iterator each(name.begin(), name.end(), joined, -1), end; each != end;
                 ++each)
                names.insert(*each);
        filesField = name = text = "";
    };
    for (std::string line; std::getline(paragraphs, line);) {
        if (line.empty())
            endParagraph();
        else if (line.rfind("Files:", 0) == 0)
            filesField = line.substr(6);
        else if (line.rfind("License:", 0) == 0)
            name = evened(line.substr(8));
        else if (!name.empty() && line[0] == ' ')
            text += line + "\n";
    }
    std::set<std::string> licences;
    for (const std::string &licence : names)
        licences.insert(texts.count(licence) ? texts[licence] : "no text for " + licence);
    return licences;
}

// The parts of the program in the link map: each archive a member was taken from, and each object
// file loaded whole, by path (a relative one from the folder the linker ran in).
std::set<fs::path> linkedParts()
{
    std::set<fs::path> parts;
    std::istringstream map(readFile(kQuobixMap));
    const std::regex member("^(\\S+\\.a)\\(.*"), object("^LOAD (\\S+\\.o(bj)?)$");
    std::smatch found;
    bool members = false;
    for (std::string line; std::getline(map, line);) {
        if (line.rfind("Archive member included", 0) == 0) {
            members = true;
        } else if (!line.empty() && line[0] != ' ' && line.find('(') == std::string::npos) {
            members = false;
        }
        if ((members && std::regex_match(line, found, member)) || std::regex_match(line, found, object))
            parts.insert(fs::weakly_canonical(fs::path(kQuobixLinkFolder) / found[1].str()));
    }
    return parts;
}

// Who a part comes from: freeglut, the program's own build, or the Debian package that holds it.
std::string owner(const fs::path &part)
{
    const auto within = [&](const std::string &folder) {
        const std::string prefix = fs::weakly_canonical(folder).string() + "/";
        return part.string().rfind(prefix, 0) == 0;
    };
    if (within(kFreeglutPrefix))
        return "freeglut";
    if (within(kQuobixBuild))
        return "quobix";
    const std::string found = toolOutput("dpkg-query", {"-S", part.string()});
    return found.substr(0, found.find(':'));
}

// The package unpacked in a folder of the case's own.
class WindowsZip : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = unpackZip(work.path());
        ASSERT_FALSE(root.empty());
    }

    std::string fileText(const std::string &name) const { return readFile((root / name).string()); }

    // The program's icon, GLUT_ICON, taken out of it with wrestool into the folder: the .ico file.
    fs::path programsIcon(const fs::path &folder) const
    {
        fs::create_directories(folder);
        toolOutput(kWrestoolProgram, {"--extract", "--type=14", "--name=GLUT_ICON",
                                      "--output=" + folder.string(), (root / "quobix.exe").string()});
        for (const fs::directory_entry &entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".ico")
                return entry.path();
        ADD_FAILURE() << "quobix.exe has no icon GLUT_ICON";
        return folder / "none.ico";
    }

    const ScratchFolder work{"windows-zip"};
    fs::path root;
};

TEST_F(WindowsZip, TheProgramIsStripped)
{
    const std::string exe = (root / "quobix.exe").string();
    const std::string sections = toolOutput(kObjdumpProgram, {"-h", exe});
    ASSERT_NE(sections.find(".text"), std::string::npos) << sections;
    EXPECT_EQ(sections.find(".debug"), std::string::npos) << sections;
    EXPECT_NE(toolOutput(kObjdumpProgram, {"-t", exe}).find("no symbols"), std::string::npos);
}

// The icon taken out of the program with icoutils (wrestool, then icotool): at each size, the
// committed picture's pixels, its transparent background and its partly transparent edges too.
TEST_F(WindowsZip, TheProgramsIconIsTheCommittedPicturesAtEachSize)
{
    const fs::path icons = fs::path(work.path()) / "icons";
    toolOutput(kIcotoolProgram, {"--extract", "--output=" + icons.string(), programsIcon(icons).string()});
    const std::regex extracted(".*_([0-9]+)x([0-9]+)x[0-9]+\\.png"), committed("quobix-([0-9]+)\\.png");
    std::set<std::string> inProgram, inTree;
    std::smatch size;
    for (const fs::directory_entry &entry : fs::directory_iterator(icons)) {
        const std::string name = entry.path().filename().string();
        if (!std::regex_match(name, size, extracted))
            continue;
        inProgram.insert(size[1]);
        SCOPED_TRACE(name);
        RgbaPicture fromProgram, fromTree;
        ASSERT_TRUE(readPng(entry.path().c_str(), &fromProgram));
        const fs::path picture = fs::path(kSourceDir) / "data/icons" / ("quobix-" + size[1].str() + ".png");
        ASSERT_TRUE(readPng(picture.c_str(), &fromTree)) << "no committed picture " << picture;
        EXPECT_EQ(fromProgram.width, fromTree.width);
        EXPECT_EQ(fromProgram.height, fromTree.height);
        EXPECT_TRUE(fromProgram.pixels == fromTree.pixels) << "the icon differs from " << picture;
    }
    for (const fs::directory_entry &entry : fs::directory_iterator(fs::path(kSourceDir) / "data/icons")) {
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, size, committed))
            inTree.insert(size[1]);
    }
    EXPECT_EQ(inProgram, inTree);
}

// The application manifest, resource 1 of type RT_MANIFEST (24), where Windows looks for a
// program's own, taken out of the program with wrestool and read with xmllint, as Windows reads it:
// by namespace.
TEST_F(WindowsZip, TheProgramsManifestAsksForTheUsersRightsWindows10AndTheSystemsDpi)
{
    const fs::path extracted = fs::path(work.path()) / "manifest";
    fs::create_directories(extracted);
    toolOutput(kWrestoolProgram, {"--extract", "--raw", "--type=24", "--name=1",
                                  "--output=" + extracted.string(), (root / "quobix.exe").string()});
    std::vector<fs::path> manifests;
    for (const fs::directory_entry &entry : fs::directory_iterator(extracted))
        manifests.push_back(entry.path());
    ASSERT_EQ(manifests.size(), 1u) << "no manifest 1 in quobix.exe";
    for (const ManifestSetting &setting : kManifestSettings) {
        std::string found =
            toolOutput(kXmllintProgram, {"--xpath", countAndValue(setting), manifests[0].string()});
        found.erase(found.find_last_not_of('\n') + 1);
        EXPECT_EQ(found, std::string("1 ") + setting.value)
            << setting.what << ": " << countAndValue(setting) << " in\n"
            << readFile(manifests[0].string());
    }
}

// Each notice that README.txt names, as a Windows path from the unpacked folder, is in the ZIP,
// and each that the ZIP holds is named.
TEST_F(WindowsZip, TheReadmeNamesEachNoticeTheZipHolds)
{
    std::set<std::string> named;
    for (const ReadmeRow &row : readmeTable(fileText("README.txt"), "Licences")) {
        std::string path = row.name;
        std::replace(path.begin(), path.end(), '\\', '/');
        named.insert(path);
        EXPECT_TRUE(fs::is_regular_file(root / path)) << row.name << " (" << row.text << ") is not in the ZIP";
    }
    std::set<std::string> held = {"LICENSE"};
    for (const fs::directory_entry &entry : fs::directory_iterator(root / "licences"))
        held.insert("licences/" + entry.path().filename().string());
    EXPECT_EQ(named, held);
}

// Each image of the icon, as icotool lists them (its sizes are the committed pictures'), 32 bits a
// pixel: with alpha, and no palette.
TEST_F(WindowsZip, EveryImageOfTheProgramsIconIs32Bit)
{
    const fs::path icon = programsIcon(fs::path(work.path()) / "icon");
    std::istringstream images(toolOutput(kIcotoolProgram, {"--list", icon.string()}));
    const std::regex depth(".* --bit-depth=([0-9]+) --palette-size=([0-9]+)");
    std::smatch found;
    int count = 0;
    for (std::string image; std::getline(images, image); ++count) {
        ASSERT_TRUE(std::regex_match(image, found, depth)) << image;
        EXPECT_EQ(found[1].str(), "32") << image;
        EXPECT_EQ(found[2].str(), "0") << image;
    }
    EXPECT_GT(count, 0);
}

TEST_F(WindowsZip, TheReadmeHasCrlfLineEnds)
{
    const std::string readme = fileText("README.txt");
    ASSERT_NE(readme.find("quobix.exe"), std::string::npos) << readme;
    EXPECT_EQ(readme.substr(readme.size() - 2), "\r\n");
    std::size_t lineEnds = 0, crlfs = 0;
    for (std::size_t at = 0; at < readme.size(); ++at)
        if (readme[at] == '\n') {
            ++lineEnds;
            crlfs += at > 0 && readme[at - 1] == '\r';
        }
    EXPECT_EQ(crlfs, lineEnds) << "lines end with LF alone";
    EXPECT_EQ(static_cast<std::size_t>(std::count(readme.begin(), readme.end(), '\r')), crlfs)
        << "a CR alone";
}

TEST_F(WindowsZip, EachNoticeHoldsTheLicencesDebianGivesForItsLibrary)
{
    for (const NoticeSource &source : kNoticeSources) {
        SCOPED_TRACE(source.notice);
        const std::string notice = evened(fileText(source.notice));
        ASSERT_FALSE(notice.empty()) << "not in the package";
        const std::set<std::string> licences = licencesFor(source.copyrightFile, source.files);
        ASSERT_FALSE(licences.empty()) << "no licence in " << source.copyrightFile;
        for (const std::string &licence : licences)
            EXPECT_NE(notice.find(licence), std::string::npos) << "the notice lacks: " << licence;
    }
}

// What the linker actually took decides the notices: each part's own, and no others.
TEST_F(WindowsZip, EveryLibraryLinkedIntoTheProgramHasItsNotice)
{
    std::set<std::string> needed;
    const std::set<fs::path> parts = linkedParts();
    ASSERT_FALSE(parts.empty()) << "nothing read from " << kQuobixMap;
    for (const fs::path &part : parts) {
        const std::string from = owner(part);
        const auto notice = kNotices.find(from);
        if (notice == kNotices.end()) {
            ADD_FAILURE() << part << " comes from " << from << ", for which no notice is decided";
            continue;
        }
        if (!notice->second.empty())
            needed.insert(notice->second);
    }
    std::set<std::string> shipped = {"LICENSE"};
    for (const fs::directory_entry &entry : fs::directory_iterator(root / "licences"))
        shipped.insert("licences/" + entry.path().filename().string());
    EXPECT_EQ(shipped, needed);
    for (const std::string &notice : needed)
        EXPECT_TRUE(fs::is_regular_file(root / notice)) << notice;
}

} // namespace
