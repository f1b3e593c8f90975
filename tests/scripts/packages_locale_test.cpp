// scripts/packages.sh's unmet_build_dependencies with the real dpkg-checkbuilddeps, for a user whose
// language is not English: the tool then words its report in that language, and the build
// dependency it finds unmet must still be found.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "process.h"
#include "row_name.h"
#include "source_tree.h"

namespace {

namespace fs = std::filesystem;

// A build dependency that no machine has, added to debian/control's own.
constexpr char kUnmet[] = "quobix-unmet-probe (>= 1.0)";
// How dpkg-checkbuilddeps reports it in English.
constexpr char kEnglishReport[] = "Unmet build dependencies";

// A user's language settings, in locales that dpkg-dev's messages are translated for, and the
// locales they name. The variables not set are emptied, which the C library takes as unset.
struct Language {
    const char *name;
    std::vector<std::string> settings;
    std::vector<std::string> locales;
};
const Language kLanguages[] = {
    {"LANG German", {"LANG=de_DE.UTF-8", "LANGUAGE=", "LC_ALL=", "LC_MESSAGES="}, {"de_DE"}},
    {"LC_ALL French with LANGUAGE", {"LANG=", "LANGUAGE=fr", "LC_ALL=fr_FR.UTF-8", "LC_MESSAGES="}, {"fr_FR"}},
    {"LC_MESSAGES German in British English",
     {"LANG=en_GB.UTF-8", "LANGUAGE=", "LC_ALL=", "LC_MESSAGES=de_DE.UTF-8"},
     {"en_GB", "de_DE"}},
};
void PrintTo(const Language &language, std::ostream *out) { *out << language.name; }

// What a tool of the machine's wrote, once it has ended; its status in *status.
std::string finished(Program program, int *status)
{
    *status = waitForExit(program, kMachinePace.seconds(Awaited::Run));
    return programOutput(program);
}

class UnmetBuildDependencies : public testing::TestWithParam<Language> {
protected:
    // The row's locales, made with localedef into a folder of the case's own, as the system need
    // not have them; and a source tree of packages.sh and debian/control, with kUnmet among its
    // Build-Depends.
    void SetUp() override
    {
        for (const std::string &locale : GetParam().locales) {
            int status = 0;
            const std::string output = finished(
                startProgram("localedef", {"-i", locale, "-f", "UTF-8", locales.file(locale + ".UTF-8")}, ""),
                &status);
            ASSERT_EQ(status, 0) << "localedef cannot make " << locale << ".UTF-8:\n" << output;
        }
        fs::create_directories(tree.file("scripts"));
        fs::create_directories(tree.file("debian"));
        fs::copy_file(std::string(kSourceDir) + "/scripts/packages.sh", tree.file("scripts/packages.sh"));
        std::string control = readFile(std::string(kSourceDir) + "/debian/control");
        const std::string field = "Build-Depends:";
        const std::size_t at = control.find(field);
        ASSERT_NE(at, std::string::npos) << "debian/control has no Build-Depends";
        control.insert(at + field.size(), std::string(" ") + kUnmet + ",");
        std::ofstream(tree.file("debian/control")) << control;
    }

    std::vector<std::string> settings() const
    {
        std::vector<std::string> all = GetParam().settings;
        all.push_back("LOCPATH=" + locales.path());
        return all;
    }

    // What unmet_build_dependencies prints, standard output and error together, in the settings.
    std::string unmet(const std::vector<std::string> &settings, int *status) const
    {
        return finished(
            startProgram("bash",
                         {"-c", ". \"$0/scripts/packages.sh\" && unmet_build_dependencies", tree.path()}, "",
                         settings),
            status);
    }

    const ScratchFolder locales{"locales"};
    const ScratchFolder tree{"unmet-tree"};
};

TEST_P(UnmetBuildDependencies, AreFoundInTheUsersLanguage)
{
    // The tool itself speaks the user's language here, or the case would show nothing.
    int status = 0;
    const std::string report =
        finished(startProgram("dpkg-checkbuilddeps", {tree.file("debian/control")}, "", settings()), &status);
    ASSERT_EQ(status, 1) << report;
    ASSERT_NE(report.find(kUnmet), std::string::npos) << report;
    ASSERT_EQ(report.find(kEnglishReport), std::string::npos)
        << "dpkg-checkbuilddeps answers in English: are dpkg-dev's translations (libdpkg-perl) "
           "installed?\n"
        << report;

    const std::string found = unmet(settings(), &status);
    EXPECT_EQ(status, 0) << found;
    EXPECT_NE(found.find(kUnmet), std::string::npos) << found;
    // Word for word what an English-speaking user is told.
    int englishStatus = 0;
    EXPECT_EQ(found, unmet({"LANG=C.UTF-8", "LANGUAGE=", "LC_ALL=", "LC_MESSAGES="}, &englishStatus));
    EXPECT_EQ(englishStatus, 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, UnmetBuildDependencies, testing::ValuesIn(kLanguages),
                         [](const testing::TestParamInfo<Language> &info) {
                             return rowName({{"", info.param.name}});
                         });

} // namespace
