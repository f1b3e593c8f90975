// scripts/build-windows.sh's freeglut: fetched with apt-get from deb-src entries made of the
// machine's Debian archive as apt-get indextargets lists it, built once, and fetched and built
// again only when what it is built from changes: the archive's freeglut, the cross compiler, a
// toolchain package or the toolchain file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "script_sandbox.h"

namespace {

namespace fs = std::filesystem;

const char kBuildWindows[] = "scripts/build-windows.sh";

// apt-get: indextargets lists the targets below, those that the "Field: value" arguments it is
// given all match; source leaves freeglut's upstream tarball where it is run.
const char kAptGet[] =
    "case \" $* \" in\n"
    "*' indextargets '*)\n"
    "  release=$(. /etc/os-release && echo \"$VERSION_CODENAME\")\n"
    "  while read -r uri suite component codename target; do\n"
    "    keep=yes\n"
    "    for filter; do\n"
    "      case $filter in\n"
    "      'Release: '*) [ \"${filter#Release: }\" = \"$suite\" ] || keep=no ;;\n"
    "      'Codename: '*) [ \"${filter#Codename: }\" = \"$codename\" ] || keep=no ;;\n"
    "      'Target-Of: '*) [ \"${filter#Target-Of: }\" = \"$target\" ] || keep=no ;;\n"
    "      esac\n"
    "    done\n"
    "    [ $keep = no ] || echo \"deb-src $uri $suite $component\"\n"
    "  done <<EOF\n"
    "http://deb.example/debian $release main $release deb\n"
    "http://deb.example/debian $release-updates main $release-updates deb\n"
    "http://security.example/debian-security $release-security main $release-security deb\n"
    "http://deb.example/debian stable contrib $release deb\n"
    "http://sources.example/debian $release main $release deb-src\n"
    "http://deb.example/debian $release-backports main $release-backports deb\n"
    "http://deb.example/debian next main next deb\n"
    "EOF\n"
    "  ;;\n"
    "*' source '*) : >freeglut_3.4.0.orig.tar.gz ;;\n"
    "esac\n";
// The deb-src entries the script must make of them: the release's, its updates' and security's
// suites, one named by its codename among them; not the backports, another release or deb-src.
const std::set<std::string> kSourceEntries = {
    "deb-src http://deb.example/debian RELEASE main",
    "deb-src http://deb.example/debian RELEASE-updates main",
    "deb-src http://security.example/debian-security RELEASE-security main",
    "deb-src http://deb.example/debian stable contrib",
};

// The rest of the machine, each answer read from a file under state/ that a case may change:
// unpacking gives freeglut's licence alone; the package lists' libglut-dev; the compiler's
// --version; the Debian packages holding the tools, and their versions.
const struct {
    const char *name, *shell;
} kMachine[] = {
    {"tar", "while [ $# -gt 0 ]; do\n"
            "  [ \"$1\" != -C ] || echo licence >\"$2/COPYING\"\n"
            "  shift\n"
            "done\n"},
    {"apt-cache", "printf 'Source: freeglut\\nVersion: %s\\n' \"$(cat \"$sandbox/state/freeglut\")\"\n"},
    {"x86_64-w64-mingw32-gcc", "echo \"x86_64-w64-mingw32-gcc (GCC) $(cat \"$sandbox/state/compiler\")\"\n"},
    {"x86_64-w64-mingw32-ar", "echo 'GNU ar (GNU Binutils) 2.40'\n"},
    {"dpkg-query",
     "case $1 in\n"
     "-S) echo \"package-of-${2##*/}: $2\" ;;\n"
     "-W) case $2 in *Status*) printf installed ;; *) cat \"$sandbox/state/packages\" ;; esac ;;\n"
     "esac\n"},
    {"dpkg-parsechangelog", "echo 1797940800\n"},
};

void appendToFile(const fs::path &path, const std::string &text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::app) << text;
}

// A sandbox that stands for this machine, freeglut not yet built.
class BuildWindows : public ScriptSandbox {
public:
    BuildWindows()
    {
        behave("apt-get", kAptGet);
        for (const auto &tool : kMachine)
            behave(tool.name, tool.shell);
        for (const char *answer : {"freeglut", "compiler", "packages"})
            appendToFile(fs::path(root()) / "state" / answer, std::string(answer) + " 1");
    }

    // Runs the script; how many times it has fetched freeglut so far.
    std::size_t build(const std::vector<std::string> &environment = {}) const
    {
        const ScriptRun run = this->run(kBuildWindows, {}, "", environment);
        EXPECT_EQ(run.status, 0) << run.output;
        std::size_t fetches = 0;
        for (const Call &call : calls("apt-get"))
            fetches += hasArgument(call, "source");
        return fetches;
    }
};

TEST(BuildWindowsScript, FetchesFreeglutFromTheReleasesSuitesThatAptLists)
{
    const BuildWindows sandbox;
    EXPECT_EQ(sandbox.build(), 1u);
    std::string release;
    std::istringstream osRelease(readFile("/etc/os-release"));
    for (std::string line; std::getline(osRelease, line);)
        if (line.rfind("VERSION_CODENAME=", 0) == 0)
            release = line.substr(17);
    std::set<std::string> expected;
    for (std::string entry : kSourceEntries) {
        const std::size_t at = entry.find("RELEASE");
        expected.insert(at == std::string::npos ? entry : entry.replace(at, 7, release));
    }
    std::set<std::string> made;
    std::istringstream entries(
        readFile(sandbox.root() + "/build-windows/freeglut/apt/sources/debian-source.list"));
    for (std::string entry; std::getline(entries, entry);)
        made.insert(entry);
    EXPECT_EQ(made, expected);
    EXPECT_EQ(readFile(sandbox.root() + "/build-windows/freeglut/install/share/doc/freeglut/COPYING"),
              "licence\n");
}

TEST(BuildWindowsScript, AReadyFreeglutIsNotFetched)
{
    const BuildWindows sandbox;
    EXPECT_EQ(sandbox.build({"FREEGLUT_PREFIX=" + sandbox.root() + "/ready"}), 0u);
}

// What changes between two runs (a file of the sandbox's, to whose last line " changed" is
// added), and whether freeglut is then fetched and built again.
// The sandbox's state files stand for the archive's freeglut, the compiler's version and the
// toolchain's packages.
struct Change {
    const char *file; // nullptr: nothing changes
    bool again;
};
const Change kChanges[] = {
    {nullptr, false},
    {"state/freeglut", true},
    {"state/compiler", true},
    {"state/packages", true},
    {"cmake/mingw-w64-x86_64.cmake", true},
};
void PrintTo(const Change &change, std::ostream *out)
{
    *out << (change.file != nullptr ? change.file : "nothing");
}

class FreeglutCache : public testing::TestWithParam<Change> {};

TEST_P(FreeglutCache, IsMadeAgainWhenWhatItIsBuiltFromChanges)
{
    const Change &change = GetParam();
    const BuildWindows sandbox;
    ASSERT_EQ(sandbox.build(), 1u);
    if (change.file != nullptr)
        appendToFile(fs::path(sandbox.root()) / change.file, " changed");
    EXPECT_EQ(sandbox.build(), change.again ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FreeglutCache, testing::ValuesIn(kChanges), [](const testing::TestParamInfo<Change> &info) {
        return rowName({{"Changing", info.param.file != nullptr ? info.param.file : "nothing"}});
    });

} // namespace
