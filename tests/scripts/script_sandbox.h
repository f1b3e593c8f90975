// A scratch copy of the project's scripts whose tools and program are stand-ins first on PATH,
// each recording its calls; the script tests run the copies and read what was called.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "row_name.h"
#include "temporary.h"

// One call of a stand-in, as it saw it.
struct Call {
    std::string name;
    std::string display;  // DISPLAY, empty when unset
    std::string frontend; // DEBIAN_FRONTEND, empty when unset
    std::vector<std::string> arguments;
};

struct ScriptRun {
    int status;
    std::string output; // standard output and error together
};

// The stand-ins on PATH; quobix in each build's folder (build/, build-arm/, build-es/,
// build-arm-es/) and build/tools/quobix-grab stand in for the program and its grabber, and a
// stand-in takes the place of scripts/armel-sysroot.sh, which would unpack a system.
// By default: cmake makes the -B folder, ctest reports all passed (in its summary and its JUnit
// report), dpkg-query finds everything installed and dpkg-checkbuilddeps every build dependency,
// the user is not root, sudo runs the command with a reset environment, and Xvfb reports display 7
// and lasts as long as its parent. The others only record.
class ScriptSandbox {
public:
    ScriptSandbox();

    const std::string &root() const { return scratch_.path(); }
    // What the stand-in `name` does after recording: shell text run with the call's arguments.
    void behave(const std::string &name, const std::string &shell) const;
    // Makes the folder (under the root) a build tree of a CMake project with these tests (CMake
    // code), and the ctest stand-in hand its calls to the real CTest, which runs them there.
    void ctestProject(const std::string &folder, const std::string &tests) const;
    // Puts a stand-in at path, which records its calls as the others do.
    void placeStandIn(const std::string &path) const;
    // Takes the stand-in off PATH, as on a machine without that tool.
    void remove(const std::string &name) const;
    // Marks the packages as not installed; every other one is.
    void missing(const std::vector<std::string> &packages) const;
    // Has dpkg-checkbuilddeps find these build dependencies unmet, in its words.
    void unmetBuildDependencies(const std::string &words) const;

    // Writes the file (a path under the root), or adds the text at its end, making its folders.
    void write(const std::string &file, const std::string &text) const;
    void append(const std::string &file, const std::string &text) const;

    // Runs the copy of the script (a path under the root) with bash and the arguments, on the
    // display given or with DISPLAY unset, with the NAME=value settings given; bounded.
    ScriptRun run(const std::string &script, const std::vector<std::string> &arguments,
                  const std::string &display = "", const std::vector<std::string> &environment = {}) const;
    // Sources scripts/packages.sh and calls install_missing with the arguments; the status is the
    // one it returned to its caller, kNoStatus when it ended the caller instead.
    ScriptRun installMissing(const std::vector<std::string> &arguments) const;

    // The packages of one of scripts/packages.sh's lists (FREEGLUT_SOURCE_PACKAGES, say).
    std::vector<std::string> packageList(const std::string &name) const;

    // Every call so far, in order, or those of one stand-in, or of several.
    std::vector<Call> calls() const;
    std::vector<Call> calls(const std::string &name) const;
    std::vector<Call> callsOf(const std::vector<std::string> &names) const;

private:
    ScriptRun runCommand(const std::vector<std::string> &command, const std::string &display,
                         const std::vector<std::string> &environment = {}) const;

    ScratchFolder scratch_;
};

// The packages that apt-get's install calls named, in order, repeats kept.
std::vector<std::string> installedPackages(const std::vector<Call> &calls);
// The source trees whose build dependencies apt-get build-dep was asked to install, in order.
std::vector<std::string> buildDependencyTrees(const std::vector<Call> &calls);
// The packages that dpkg-query was asked about, in order, repeats kept.
std::vector<std::string> queriedPackages(const std::vector<Call> &calls);
// The value after the option in the call's arguments; empty when the option is not there.
std::string optionValue(const Call &call, const std::string &option);
bool hasArgument(const Call &call, const std::string &argument);
// Whether the call is the step, written as a command line ("cmake --preset es -B build-es"): the
// stand-in's name, then words each among its arguments, where an option followed by a word that is
// not one must have that word as its value. Other arguments may come between and after.
bool callMatches(const Call &call, const std::string &step);
// Expects the calls to be the steps, one call a step, in order.
void expectSteps(const std::vector<Call> &calls, const std::vector<std::string> &steps);

// Tests of a CTest project (ScriptSandbox::ctestProject): two that pass, one that fails, and one
// that GoogleTest skips, as CTest tells it for gtest_discover_tests.
extern const char kPassingTests[];
extern const char kFailingTest[];
extern const char kSkippedTest[];

// A row of a test's table whose case no other field names: its words say what the case is, and
// show it in failures; rowName gives them in CamelCase as the row's name.
struct DescribedCase {
    const char *description;
};
inline std::ostream &operator<<(std::ostream &out, const DescribedCase &row)
{
    return out << row.description;
}
template <typename Row>
std::string rowName(const testing::TestParamInfo<Row> &info)
{
    return rowName({{"", info.param.description}});
}

// The cores this process may run on, as nproc counts them; and how many tests the scripts run at
// once on them: one more.
int usableCores();
inline int suiteJobs() { return usableCores() + 1; }

// The words of a list, one after another: {"libglut-dev", "xvfb"} reads "libglut-dev xvfb".
std::string joined(const std::vector<std::string> &words);
