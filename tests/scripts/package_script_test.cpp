// scripts/package.sh's output folder: one in the source tree, outside its build folders, is
// refused before anything is installed or built; one outside the tree or in build/ is taken, and
// the script goes on to install what the build needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "script_sandbox.h"

namespace {

const char kPackageScript[] = "scripts/package.sh";

struct Output {
    // As given, from the sandbox's root (empty: none given); "@" stands for the root's path, or
    // its name after the first step, and "%" for a link to the root from outside it.
    std::string folder;
    bool taken;
};
const Output kOutputs[] = {
    {"", true},
    {"build/packages", true},
    {"build-arm/debian", true},
    {"../packages", true},
    {".", false},
    {"@", false},
    {"debian", false},
    {"scripts/packages", false},
    {"builds", false},
    {"%/scripts/packages", false},
    {"../@/debian", false},
};
void PrintTo(const Output &output, std::ostream *out) { *out << '"' << output.folder << '"'; }

// The folder's steps in words, for the row's name: "../@/debian" reads "parent tree debian".
std::string folderWords(const std::string &folder)
{
    if (folder.empty())
        return "none given";
    std::string words;
    std::istringstream steps(folder);
    for (std::string step; std::getline(steps, step, '/');) {
        if (step == ".")
            step = "here";
        else if (step == "..")
            step = "parent";
        else if (step == "@")
            step = words.empty() ? "tree path" : "tree";
        else if (step == "%")
            step = "link to tree";
        words += (words.empty() ? "" : " ") + step;
    }
    return words;
}

class PackageScriptOutput : public testing::TestWithParam<Output> {};

TEST_P(PackageScriptOutput, RefusesAFolderInTheSourceTree)
{
    const Output &output = GetParam();
    ScriptSandbox sandbox;
    const std::filesystem::path root = sandbox.root();
    const ScratchFolder outside;
    const std::filesystem::path link = std::filesystem::path(outside.path()) / "tree";
    std::filesystem::create_directory_symlink(root, link);
    std::string folder = output.folder;
    if (const size_t at = folder.find('@'); at != std::string::npos)
        folder.replace(at, 1, at == 0 ? root.string() : root.filename().string());
    if (folder.rfind('%', 0) == 0)
        folder.replace(0, 1, link.string());
    // The script's folder is the sandbox's root, as a clone's would be.
    const ScriptRun run =
        sandbox.run(kPackageScript,
                    folder.empty() ? std::vector<std::string>{} : std::vector<std::string>{root / folder});
    if (output.taken) {
        // It goes on to install what the build needs, debian/control's build dependencies among it.
        EXPECT_FALSE(sandbox.calls("dpkg-query").empty()) << run.output;
        EXPECT_EQ(sandbox.calls("dpkg-checkbuilddeps").size(), 1u) << run.output;
        return;
    }
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("is in the source tree"), std::string::npos) << run.output;
    EXPECT_TRUE(sandbox.calls().empty()) << sandbox.calls().front().name << " was called";
}

INSTANTIATE_TEST_SUITE_P(Folders, PackageScriptOutput, testing::ValuesIn(kOutputs),
                         [](const testing::TestParamInfo<Output> &info) {
                             return rowName({{"Folder", folderWords(info.param.folder)},
                                             {"", info.param.taken ? "taken" : "refused"}});
                         });

} // namespace
