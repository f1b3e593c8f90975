// scripts/freeglut.sh: freeglut's source fetched with apt-get from deb-src entries made of the
// machine's Debian archive as apt-get indextargets lists it, once a version into a cache that no
// patch touches; the series applied to a copy, with the real patch on a small tree; built again
// exactly when what it is built from changes; a patch that does not apply named.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "script_sandbox.h"

namespace {

namespace fs = std::filesystem;

const char kFreeglutScript[] = "scripts/freeglut.sh";
const char kPrefix[] = "prefix";
const char kCache[] = "cache";
const char kToolchain[] = "toolchain.cmake";
const char kPatches[] = "toolkit/freeglut/patches/";

// apt-get: indextargets lists the targets below, those that the "Field: value" arguments it is
// given all match; update keeps the sources it was given in state/sources; source leaves
// freeglut's upstream tarball where it is run.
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
    "*' update '*)\n"
    "  for option; do\n"
    "    case $option in Dir::Etc::SourceParts=*) cat \"${option#*=}\"/* >>\"$sandbox/state/sources\" ;; "
    "esac\n"
    "  done\n"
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

// freeglut's source as the tar stand-in unpacks it: its licence and two files the patches change.
const char kLicence[] = "freeglut's licence\n";
const char kMenu[] = "one\ntwo\nthree\n";
const char kFont[] = "a\nb\nc\n";
const char kPatchedMenu[] = "one\ntwo, patched\nthree\n";
const char kPatchedFont[] = "a\nb, patched\nc\n";

// The rest of the machine, each answer read from a file under state/ that a case may change: the
// package lists' libglut-dev; the compiler's --version; the Debian package holding the compiler,
// and its version.
const struct {
    const char *name, *shell;
} kMachine[] = {
    {"apt-get", kAptGet},
    {"tar", "while [ $# -gt 0 ]; do\n"
            "  if [ \"$1\" = -C ]; then\n"
            "    mkdir -p \"$2/src\"\n"
            "    cat \"$sandbox/state/licence\" >\"$2/COPYING\"\n"
            "    cat \"$sandbox/state/menu\" >\"$2/src/fg_menu.c\"\n"
            "    cat \"$sandbox/state/font\" >\"$2/src/fg_font.c\"\n"
            "  fi\n"
            "  shift\n"
            "done\n"},
    {"apt-cache", "printf 'Package: libglut-dev\\nVersion: %s\\n' \"$(cat \"$sandbox/state/version\")\"\n"},
    {"x86_64-w64-mingw32-gcc", "echo \"x86_64-w64-mingw32-gcc (GCC) $(cat \"$sandbox/state/compiler\")\"\n"},
    {"dpkg-query", "case $1 in\n"
                   "-S) echo \"gcc-mingw-w64-x86-64-win32: $2\" ;;\n"
                   "-W) cat \"$sandbox/state/package\" ;;\n"
                   "esac\n"},
};

// A patch of the series: FILE's second line, as the tar stand-in unpacks it, becomes TO.
std::string patchOf(const std::string &file, const std::string &lines, const std::string &to)
{
    std::istringstream in(lines);
    std::string first, second, third;
    std::getline(in, first);
    std::getline(in, second);
    std::getline(in, third);
    return "Description: " + file + " changed\nAuthor: Quobix\nForwarded: no\n---\n--- a/src/" + file +
           "\n+++ b/src/" + file + "\n@@ -1,3 +1,3 @@\n " + first + "\n-" + second + "\n+" + to + "\n " +
           third + "\n";
}

// A sandbox that stands for this machine, with a series of two patches, freeglut not yet built.
class FreeglutSandbox : public ScriptSandbox {
public:
    FreeglutSandbox()
    {
        for (const auto &tool : kMachine)
            behave(tool.name, tool.shell);
        const std::pair<const char *, std::string> state[] = {
            {"version", "3.4.0-1"},
            {"compiler", "12.2.0"},
            {"package", "gcc-mingw-w64-x86-64-win32 12.2.0-14+25.2"},
            {"licence", kLicence},
            {"menu", kMenu},
            {"font", kFont},
        };
        for (const auto &[file, text] : state)
            write("state/" + std::string(file), text);
        write(kToolchain, "set(CMAKE_SYSTEM_NAME Windows)\nset(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc)\n");
        write(std::string(kPatches) + "series", "# The series.\n01-menu.patch\n\n02-font.patch # the font\n");
        write(std::string(kPatches) + "01-menu.patch", patchOf("fg_menu.c", kMenu, "two, patched"));
        write(std::string(kPatches) + "02-font.patch", patchOf("fg_font.c", kFont, "b, patched"));
    }

    // Runs the script for PREFIX (under the root) with the toolchain file and the arguments given,
    // sharing the sandbox's cache.
    ScriptRun build(const std::string &prefix = kPrefix, const std::vector<std::string> &arguments = {}) const
    {
        std::vector<std::string> all = {root() + "/" + prefix,
                                        "-DCMAKE_TOOLCHAIN_FILE=" + root() + "/" + kToolchain};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return run(kFreeglutScript, all, "", {"QUOBIX_FREEGLUT_CACHE=" + root() + "/" + kCache});
    }

    // How many times the script has fetched freeglut's source, and built freeglut, so far.
    std::size_t fetches() const { return count("apt-get", "source"); }
    std::size_t builds() const { return count("cmake", "--build"); }

    std::string file(const std::string &path) const { return readFile(root() + "/" + path); }

private:
    std::size_t count(const std::string &name, const std::string &argument) const
    {
        std::size_t found = 0;
        for (const Call &call : calls(name))
            found += hasArgument(call, argument);
        return found;
    }
};

TEST(FreeglutScript, FetchesFromTheReleasesSuitesThatAptLists)
{
    const FreeglutSandbox sandbox;
    const ScriptRun run = sandbox.build();
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(sandbox.fetches(), 1u);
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
    std::set<std::string> given;
    std::istringstream entries(sandbox.file("state/sources"));
    for (std::string entry; std::getline(entries, entry);)
        given.insert(entry);
    EXPECT_EQ(given, expected);
}

TEST(FreeglutScript, BuildsAPatchedCopyOfThePristineSourceWithItsLicence)
{
    const FreeglutSandbox sandbox;
    const ScriptRun run = sandbox.build();
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string pristine = std::string(kCache) + "/freeglut-3.4.0-1/";
    EXPECT_EQ(sandbox.file(pristine + "src/fg_menu.c"), kMenu);
    EXPECT_EQ(sandbox.file(pristine + "src/fg_font.c"), kFont);
    const std::string copy = std::string(kPrefix) + "/src/";
    EXPECT_EQ(sandbox.file(copy + "src/fg_menu.c"), kPatchedMenu);
    EXPECT_EQ(sandbox.file(copy + "src/fg_font.c"), kPatchedFont);
    EXPECT_EQ(sandbox.file(std::string(kPrefix) + "/share/doc/freeglut/COPYING"), kLicence);
    const std::string source = sandbox.root() + "/" + copy;
    expectSteps(sandbox.calls("cmake"), {"cmake -S " + source.substr(0, source.size() - 1) +
                                             " -DFREEGLUT_BUILD_DEMOS=OFF -DFREEGLUT_BUILD_STATIC_LIBS=ON",
                                         "cmake --build", "cmake --install"});
    EXPECT_FALSE(sandbox.file(std::string(kPrefix) + "/complete").empty());
}

TEST(FreeglutScript, ASecondPrefixSharingTheCacheFetchesNothing)
{
    const FreeglutSandbox sandbox;
    for (const char *prefix : {"first", "second"}) {
        const ScriptRun run = sandbox.build(prefix);
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(sandbox.file(std::string(prefix) + "/src/src/fg_menu.c"), kPatchedMenu);
    }
    EXPECT_EQ(sandbox.fetches(), 1u);
    EXPECT_EQ(sandbox.builds(), 2u);
}

// Two builds started together, as test.sh starts the Windows and ES builds, share one cache: the
// first to fetch makes the others wait, rather than both fetching into the same folder.
TEST(FreeglutScript, PrefixesBuiltAtOnceFetchTheirSharedSourceOnce)
{
    const FreeglutSandbox sandbox;
    // Fetching takes a while, so that the second build gets there during the first's fetch.
    sandbox.behave("apt-get", std::string("case \" $* \" in *' update '*) sleep 0.5 ;; esac\n") + kAptGet);
    sandbox.write("both.sh", "script=\"$(dirname \"$0\")/scripts/freeglut.sh\"\n"
                             "bash \"$script\" \"$1\" \"$3\" & first=$!\n"
                             "bash \"$script\" \"$2\" \"$3\" & second=$!\n"
                             "wait \"$first\" && wait \"$second\"\n");
    const ScriptRun run = sandbox.run("both.sh",
                                      {sandbox.root() + "/first", sandbox.root() + "/second",
                                       "-DCMAKE_TOOLCHAIN_FILE=" + sandbox.root() + "/" + kToolchain},
                                      "", {"QUOBIX_FREEGLUT_CACHE=" + sandbox.root() + "/" + kCache});
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char *prefix : {"first", "second"})
        EXPECT_EQ(sandbox.file(std::string(prefix) + "/src/src/fg_menu.c"), kPatchedMenu) << prefix;
    EXPECT_EQ(sandbox.fetches(), 1u) << run.output;
    EXPECT_EQ(sandbox.builds(), 2u);
}

// What changes between two runs for the same prefix: text added at the end of a file of the
// sandbox's (its state files stand for the archive's freeglut, the compiler's version and its
// package's version), or an argument added; and whether freeglut is then built again, and its
// source fetched again.
struct Change : DescribedCase {
    const char *file; // nullptr: none changes
    const char *added;
    std::vector<std::string> arguments; // the second run's besides the toolchain file
    bool builtAgain;
    bool fetchedAgain;
};
const Change kChanges[] = {
    {"nothing", nullptr, "", {}, false, false},
    {"the source version", "state/version", "+b1", {}, true, true},
    {"the compiler", "state/compiler", " (Debian 12.2.0-14)", {}, true, false},
    {"the compilers package", "state/package", "+b1", {}, true, false},
    {"the toolchain file", kToolchain, "set(CMAKE_C_FLAGS -Os)\n", {}, true, false},
    {"a patch",
     "toolkit/freeglut/patches/02-font.patch",
     "-- \nA trailer patch leaves alone.\n",
     {},
     true,
     false},
    {"the script", kFreeglutScript, "# A step changed.\n", {}, true, false},
    {"the series", "toolkit/freeglut/patches/series", "# no patch more\n", {}, false, false},
    {"an argument", nullptr, "", {"-DFREEGLUT_GLES=ON"}, true, false},
};

class FreeglutRebuild : public testing::TestWithParam<Change> {};

TEST_P(FreeglutRebuild, IsBuiltAgainExactlyWhenWhatItIsBuiltFromChanges)
{
    const Change &change = GetParam();
    const FreeglutSandbox sandbox;
    const ScriptRun first = sandbox.build();
    ASSERT_EQ(first.status, 0) << first.output;
    if (change.file != nullptr)
        sandbox.append(change.file, change.added);
    const ScriptRun second = sandbox.build(kPrefix, change.arguments);
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(sandbox.builds(), change.builtAgain ? 2u : 1u);
    EXPECT_EQ(sandbox.fetches(), change.fetchedAgain ? 2u : 1u);
    EXPECT_EQ(sandbox.file(std::string(kPrefix) + "/src/src/fg_font.c"), kPatchedFont);
}

INSTANTIATE_TEST_SUITE_P(Changes, FreeglutRebuild, testing::ValuesIn(kChanges), rowName<Change>);

// A patch that no longer applies, on a prefix not yet built or on one built before it was added.
struct Stale : DescribedCase {
    bool builtBefore;
};
const Stale kStale[] = {
    {"on a fresh prefix", false},
    {"over a complete build", true},
};

class FreeglutStalePatch : public testing::TestWithParam<Stale> {};

TEST_P(FreeglutStalePatch, FailsTheRunNamingThePatchAndLeavesNoRecord)
{
    const FreeglutSandbox sandbox;
    if (GetParam().builtBefore) {
        const ScriptRun run = sandbox.build();
        ASSERT_EQ(run.status, 0) << run.output;
    }
    sandbox.write(std::string(kPatches) + "03-stale.patch",
                  patchOf("fg_menu.c", "one\nfour\nthree\n", "five"));
    sandbox.append(std::string(kPatches) + "series", "03-stale.patch\n");
    const ScriptRun run = sandbox.build();
    EXPECT_NE(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("03-stale.patch does not apply"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(sandbox.root() + "/" + kPrefix + "/complete"));
    EXPECT_EQ(sandbox.file(std::string(kCache) + "/freeglut-3.4.0-1/src/fg_menu.c"), kMenu);
}

INSTANTIATE_TEST_SUITE_P(Series, FreeglutStalePatch, testing::ValuesIn(kStale), rowName<Stale>);

} // namespace
