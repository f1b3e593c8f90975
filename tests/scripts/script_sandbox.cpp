// The scratch copy of the scripts, its stand-ins and the reading of their calls.
#include "script_sandbox.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "process.h"
#include "script_paths.h"

namespace fs = std::filesystem;

namespace {

// Real tools the scripts and the stand-ins use, linked into the sandbox's own folder on PATH so
// that nothing else of this machine's (its sudo, say) is found there.
const char *const kTools[] = {"awk",     "basename", "bash",  "cat",    "cut",    "dirname",  "env",
                              "grep",    "head",     "mkdir", "mktemp", "nproc",  "rm",       "sed",
                              "seq",     "sleep",    "sort",  "tail",   "tee",    "touch",    "tr",
                              "tty",     "uniq",     "wc",    "true",   "setsid", "realpath", "sha256sum",
                              "install", "cp",       "mv",    "patch",  "flock"};

const char *const kStandIns[] = {"cmake",
                                 "ctest",
                                 "apt-get",
                                 "apt-cache",
                                 "dpkg-query",
                                 "dpkg-parsechangelog",
                                 "tar",
                                 "id",
                                 "sudo",
                                 "Xvfb",
                                 "xdotool",
                                 "x86_64-w64-mingw32-gcc",
                                 "x86_64-w64-mingw32-ar",
                                 "dpkg-checkbuilddeps",
                                 "qemu-arm",
                                 "stress-ng"};
// The program in each build's tree and the machine's grabber, where the scripts expect the builds
// to leave them; and the script that makes the armel sysroot, which would fetch a system.
const char *const kProgramStandIns[] = {
    "build/quobix",        "build-arm/quobix",        "build-es/quobix",
    "build-arm-es/quobix", "build/tools/quobix-grab", "scripts/armel-sysroot.sh"};

struct Behaviour {
    const char *name;
    const char *shell;
};
const Behaviour kDefaultBehaviours[] = {
    {"cmake", "while [ $# -gt 0 ]; do\n"
              "  if [ \"$1\" = -B ]; then mkdir -p \"$2\"; fi\n"
              "  shift\n"
              "done\n"},
    // A report of three tests that ran and passed.
    {"ctest",
     "while [ $# -gt 0 ]; do\n"
     "  if [ \"$1\" = --output-junit ]; then\n"
     "    echo '<testsuite tests=\"3\" failures=\"0\" disabled=\"0\" skipped=\"0\"></testsuite>' >\"$2\"\n"
     "  fi\n"
     "  shift\n"
     "done\n"
     "echo '100% tests passed, 0 tests failed out of 3'\n"},
    {"dpkg-query", "printf installed\n"},
    {"id", "echo 1000\n"},
    // Its own options (-n, say) first, then the command.
    {"sudo", "while [ $# -gt 0 ]; do\n"
             "  case $1 in -*) shift ;; *) break ;; esac\n"
             "done\n"
             "exec env -i PATH=\"$PATH\" \"$@\"\n"},
    {"Xvfb", "echo 7 >&3\n"
             "while kill -0 \"$PPID\" 2>/dev/null; do sleep 0.1; done\n"},
    {"quobix-grab", ": >\"$2\"\n"},
};

// Searches the test's own PATH in order, as the runs' PATH does not lead to the machine's folders.
// It throws when nothing is found, so a missing tool stops the sandbox from being built instead of
// showing up later as an odd failure of a script.
std::string realTool(const std::string &name)
{
    // A string must not be built from a null pointer; without a PATH the empty text gives no
    // folders and the search ends in the throw.
    std::istringstream path(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "");
    for (std::string folder; std::getline(path, folder, ':');) {
        const fs::path candidate = fs::path(folder) / name;
        // An empty entry in PATH would leave the bare name as the candidate, looked up in whatever
        // folder the test runs in.
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    throw std::runtime_error("the script tests need " + name + " on PATH");
}

// The default mode replaces what the file holds; std::ios::app adds to it instead. The folder must
// exist already, as opening a stream creates none, and the write then throws.
void writeFile(const fs::path &path, const std::string &text, std::ios::openmode mode = std::ios::trunc)
{
    std::ofstream out(path, std::ios::binary | mode);
    out << text;
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

// Keeps empty fields, since an empty argument of a call counts too: "a,,b" split at commas gives
// "a", "" and "b". An empty line gives no fields at all.
std::vector<std::string> split(const std::string &line, char separator)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, separator);)
        fields.push_back(field);
    // getline reports nothing after a final separator: "a," would give only "a", and an empty last
    // argument would be lost.
    if (!line.empty() && line.back() == separator)
        fields.push_back("");
    return fields;
}

} // namespace

ScriptSandbox::ScriptSandbox()
{
    const fs::path root = scratch_.path();
    const fs::path source = kSourceDir;
    for (const char *folder : {"scripts", ".ci", "cmake", "debian"})
        fs::copy(source / folder, root / folder, fs::copy_options::recursive);
    fs::create_directories(root / "tools");
    for (const char *tool : kTools)
        fs::create_symlink(realTool(tool), root / "tools" / tool);
    fs::create_directories(root / "bin");
    fs::create_directories(root / "behaviour");
    for (const char *name : kStandIns)
        placeStandIn((root / "bin" / name).string());
    // The build trees are not part of the copy, so their folders are made here; for scripts, which
    // exists by now, this does nothing.
    for (const char *path : kProgramStandIns) {
        fs::create_directories((root / path).parent_path());
        placeStandIn((root / path).string());
    }
    for (const Behaviour &behaviour : kDefaultBehaviours)
        behave(behaviour.name, behaviour.shell);
}

void ScriptSandbox::placeStandIn(const std::string &path) const
{
    writeFile(path, "#!/bin/sh\n# A stand-in of the script tests.\nsandbox='" + root() + "'\n. '" + kStandIn +
                        "'\n");
    // A new file is not executable, and the shell could not start it as a command without this.
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

void ScriptSandbox::behave(const std::string &name, const std::string &shell) const
{
    writeFile(fs::path(root()) / "behaviour" / name, shell);
}

// The file is named relative to the sandbox's root; an absolute path would take the root's place
// and be written outside it.
void ScriptSandbox::write(const std::string &file, const std::string &text) const
{
    const fs::path path = fs::path(root()) / file;
    fs::create_directories(path.parent_path());
    writeFile(path, text);
}

// Creates the file if it is not there yet; the path is relative to the root, as for write().
void ScriptSandbox::append(const std::string &file, const std::string &text) const
{
    const fs::path path = fs::path(root()) / file;
    fs::create_directories(path.parent_path());
    writeFile(path, text, std::ios::app);
}

void ScriptSandbox::ctestProject(const std::string &folder, const std::string &tests) const
{
    const fs::path project = fs::path(root()) / "projects" / folder;
    fs::create_directories(project);
    // NONE asks for no language, so that configuring looks for no compiler.
    writeFile(project / "CMakeLists.txt",
              "cmake_minimum_required(VERSION 3.25)\nproject(Tests NONE)\nenable_testing()\n" + tests);
    Program cmake =
        startProgram(realTool("cmake"), {"-S", project.string(), "-B", root() + "/" + folder}, "");
    if (waitForExit(cmake, kMachinePace.seconds(Awaited::Run)) != 0)
        throw std::runtime_error("cannot configure the CTest project of " + folder + ":\n" +
                                 programOutput(cmake));
    behave("ctest", "exec '" + realTool("ctest") + "' \"$@\"\n");
}

void ScriptSandbox::remove(const std::string &name) const { fs::remove(fs::path(root()) / "bin" / name); }

// Makes dpkg-query report the given packages as not installed and all others as installed. Each
// call replaces the list of the one before.
void ScriptSandbox::missing(const std::vector<std::string> &packages) const
{
    // Spaces around every name make the match one of whole names: with " cmake xvfb " as the list,
    // " cmake " is found but " make " is not.
    std::string list = " ";
    for (const std::string &package : packages)
        list += package + " ";
    // The empty loop leaves the last argument in $package, which is taken as the package asked
    // about.
    behave("dpkg-query", "for package; do :; done\n"
                         "case '" +
                             list +
                             "' in\n"
                             "*\" $package \"*) printf not-installed ;;\n"
                             "*) printf installed ;;\n"
                             "esac\n");
}

// The words go into single-quoted shell text, so they may not hold a single quote. The message
// goes to standard error and the status is 1.
void ScriptSandbox::unmetBuildDependencies(const std::string &words) const
{
    behave("dpkg-checkbuilddeps",
           "echo 'dpkg-checkbuilddeps: error: Unmet build dependencies: " + words + "' >&2\nexit 1\n");
}

// Scripts and single shell commands all start through here, so each gets the same PATH, with bin
// before tools.
ScriptRun ScriptSandbox::runCommand(const std::vector<std::string> &command, const std::string &display,
                                    const std::vector<std::string> &environment) const
{
    ProgramStart how;
    // In a session of its own, so that no terminal of the test's is one for sudo's password.
    how.command = {root() + "/tools/setsid"};
    how.command.insert(how.command.end(), command.begin(), command.end());
    how.display = display;
    // DEBIAN_FRONTEND emptied so that only what the scripts set reaches apt-get.
    how.environment = {"PATH=" + root() + "/bin:" + root() + "/tools", "DEBIAN_FRONTEND="};
    how.environment.insert(how.environment.end(), environment.begin(), environment.end());
    Program program = startProgram(how);
    // A run with stand-ins ends in moments; this bounds one that hangs.
    const int status = waitForExit(program, kMachinePace.seconds(Awaited::Run));
    stopProgram(program);
    std::string output = programOutput(program);
    // The status stays kStillRunning, and the note tells the reader of a failed test that time ran
    // out.
    if (status == kStillRunning)
        output += "\n(still running; " + kMachinePace.reached(Awaited::Run) + ")";
    return {status, output};
}

// The script's path is relative to the root. Bash is named outright, so the script needs no
// execute permission, and the arguments pass through no shell: "two words" arrives as one.
ScriptRun ScriptSandbox::run(const std::string &script, const std::vector<std::string> &arguments,
                             const std::string &display, const std::vector<std::string> &environment) const
{
    std::vector<std::string> command = {root() + "/tools/bash", root() + "/" + script};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return runCommand(command, display, environment);
}

// Calls the function install_missing of packages.sh in a fresh bash. The root is passed as $0,
// which leaves "$@" holding the given arguments alone.
ScriptRun ScriptSandbox::installMissing(const std::vector<std::string> &arguments) const
{
    // The status is written by the caller, which goes on after install_missing as a caller would.
    std::vector<std::string> command = {
        root() + "/tools/bash", "-c",
        "cd \"$0\" && . scripts/packages.sh && { install_missing \"$@\"; echo $? >install_missing.status; }",
        root()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    ScriptRun run = runCommand(command, "");
    const std::string status = readFile(root() + "/install_missing.status");
    // The shell's own status would be that of the echo, 0 even when install_missing returned 1, so
    // the one in the file takes its place. An empty text has to be caught first, as std::stoi
    // throws on it.
    run.status = status.empty() ? kNoStatus : std::stoi(status);
    return run;
}

// The name is pasted into shell code after a dollar sign, so it must be a plain variable name such
// as BUILD_PACKAGES. The shell's output is then split at white space into packages.
std::vector<std::string> ScriptSandbox::packageList(const std::string &name) const
{
    const ScriptRun list = runCommand(
        {root() + "/tools/bash", "-c", "cd \"$0\" && . scripts/packages.sh && echo $" + name, root()}, "");
    std::vector<std::string> packages;
    std::istringstream words(list.output);
    for (std::string word; words >> word;)
        packages.push_back(word);
    // Echoing an unset variable succeeds and prints a blank line, so a misspelt list name shows
    // only as an empty list; without the throw a test would quietly expect no packages.
    if (list.status != 0 || packages.empty())
        throw std::runtime_error("scripts/packages.sh has no list " + name + ": " + list.output);
    return packages;
}

// Reads the log afresh at each call, one line for a call, in the order they were logged. With no
// log yet, the result is empty.
std::vector<Call> ScriptSandbox::calls() const
{
    std::vector<Call> result;
    std::ifstream log(fs::path(root()) / "calls.log");
    for (std::string line; std::getline(log, line);) {
        std::vector<std::string> fields = split(line, '\t');
        // The first three fields fill the members before the arguments, so a line of five fields
        // has two arguments. Padding a shorter line to three keeps the range that starts at the
        // fourth field valid.
        fields.resize(std::max<size_t>(fields.size(), 3));
        result.push_back({fields[0], fields[1], fields[2], {fields.begin() + 3, fields.end()}});
    }
    return result;
}

std::vector<Call> ScriptSandbox::calls(const std::string &name) const { return callsOf({name}); }

// Keeps the log's order across the names rather than grouping by name, which expectSteps() relies
// on when it compares call by call.
std::vector<Call> ScriptSandbox::callsOf(const std::vector<std::string> &names) const
{
    std::vector<Call> result;
    for (const Call &call : calls())
        if (std::find(names.begin(), names.end(), call.name) != names.end())
            result.push_back(call);
    return result;
}

// Counts what apt-get was asked to install: "install -y xvfb xdotool" gives xvfb and xdotool.
// Repeats are kept, so that a test can tell whether a package was named twice. An option's value
// given as a word of its own would count as a package.
std::vector<std::string> installedPackages(const std::vector<Call> &calls)
{
    std::vector<std::string> packages;
    for (const Call &call : calls) {
        if (call.name != "apt-get" || !hasArgument(call, "install"))
            continue;
        for (const std::string &argument : call.arguments)
            if (argument != "install" && argument.rfind('-', 0) != 0)
                packages.push_back(argument);
    }
    return packages;
}

// Takes the last argument of each build-dep call as its tree. There is one entry for each call, so
// comparing with a list of one tree also checks that there was a single call.
std::vector<std::string> buildDependencyTrees(const std::vector<Call> &calls)
{
    std::vector<std::string> trees;
    for (const Call &call : calls)
        if (call.name == "apt-get" && hasArgument(call, "build-dep") && !call.arguments.empty())
            trees.push_back(call.arguments.back());
    return trees;
}

// Takes the last argument as the package, the same one that the behaviour set by missing() looks
// at.
std::vector<std::string> queriedPackages(const std::vector<Call> &calls)
{
    std::vector<std::string> packages;
    for (const Call &call : calls)
        if (call.name == "dpkg-query" && !call.arguments.empty())
            packages.push_back(call.arguments.back());
    return packages;
}

// Gives the word after the first match, and an empty string when there is none or it comes last.
// The option need not start with a dash: the run tests find the grabber's picture as the word
// after "Quobix".
std::string optionValue(const Call &call, const std::string &option)
{
    // Adding to i, instead of taking one from the size, keeps the bound right for a call without
    // arguments, where the unsigned size would wrap around.
    for (size_t i = 0; i + 1 < call.arguments.size(); ++i)
        if (call.arguments[i] == option)
            return call.arguments[i + 1];
    return "";
}

bool hasArgument(const Call &call, const std::string &argument)
{
    for (const std::string &each : call.arguments)
        if (each == argument)
            return true;
    return false;
}

// A step names what a call must have, not all it may have: further arguments and another order
// still match. For "cmake --build --preset linux --target quobix quobix-grab", --build and
// quobix-grab must appear somewhere, linux must follow --preset, and quobix must follow --target.
bool callMatches(const Call &call, const std::string &step)
{
    const std::vector<std::string> words = split(step, ' ');
    if (words.empty() || words[0] != call.name)
        return false;
    for (size_t i = 1; i < words.size(); ++i) {
        const bool option = words[i].rfind('-', 0) == 0;
        // A plain word after an option is taken for its value, so a step must not put an unrelated
        // word right after an option that has none.
        if (option && i + 1 < words.size() && words[i + 1].rfind('-', 0) != 0) {
            if (optionValue(call, words[i]) != words[i + 1])
                return false;
            // The value has been checked together with its option.
            ++i;
        } else if (!hasArgument(call, words[i])) {
            return false;
        }
    }
    return true;
}

// The calls must match the steps one to one and in order. A wrong count does not end the check:
// the pairs that both lists have are still compared, and each failure shows all the calls.
void expectSteps(const std::vector<Call> &calls, const std::vector<std::string> &steps)
{
    std::string made;
    for (const Call &call : calls)
        made += "\n  " + call.name + " " + joined(call.arguments);
    EXPECT_EQ(calls.size(), steps.size()) << "the calls:" << made;
    for (size_t i = 0; i < std::min(calls.size(), steps.size()); ++i)
        EXPECT_TRUE(callMatches(calls[i], steps[i]))
            << "call " << i + 1 << " is not " << steps[i] << "; the calls:" << made;
}

// Tests for ctestProject(), built on cmake's own commands so that they need no compiled program.
const char kPassingTests[] = "add_test(NAME first COMMAND ${CMAKE_COMMAND} -E true)\n"
                             "add_test(NAME second COMMAND ${CMAKE_COMMAND} -E true)\n";
const char kFailingTest[] = "add_test(NAME fails COMMAND ${CMAKE_COMMAND} -E false)\n";
// The command succeeds, and CTest counts the test as skipped because its output matches the
// expression. The brackets are escaped twice over, for C++ and for CMake, so that the expression
// takes them literally.
const char kSkippedTest[] =
    "add_test(NAME skipped COMMAND ${CMAKE_COMMAND} -E echo \"[  SKIPPED ] skipped\")\n"
    "set_tests_properties(skipped PROPERTIES SKIP_REGULAR_EXPRESSION \"\\\\[  SKIPPED \\\\]\")\n";

// Counts the cores this process may run on, which can be fewer than the machine has, for example
// under taskset. It gives 0 when the system call fails.
int usableCores()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    return sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 0;
}

// Meant for messages, as the result cannot be split back: an empty word shows only as a doubled
// space, and at the start not at all.
std::string joined(const std::vector<std::string> &words)
{
    std::string text;
    for (const std::string &word : words)
        text += (text.empty() ? "" : " ") + word;
    return text;
}
