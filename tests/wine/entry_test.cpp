// The Windows entry on Wine, with a probing main (entry_probe.exe): with a running Quobix it brings
// that window forward and starts nothing; otherwise main gets the program's path and the command
// line as one argument, in the ANSI code page of the locale it runs under.
#include <gtest/gtest.h>

#include <iconv.h>

#include <cctype>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "hex.h"
#include "row_name.h"
#include "wine_session.h"
#include "wine_paths.h"

namespace {

namespace fs = std::filesystem;

// What the probing main returns; the entry returns 0 when it only brings a window forward.
constexpr int kMainStatus = 7;
const char kDecoy[] = "Decoy";

// UTF-8 text in the code page iconv knows by that name; "?" when it cannot be converted.
std::string inCodePage(const std::string &text, const char *codePage)
{
    const iconv_t convert = iconv_open(codePage, "UTF-8");
    if (convert == reinterpret_cast<iconv_t>(-1))
        return "?";
    std::string in = text, out(4 * text.size() + 4, '\0');
    char *from = in.data(), *to = out.data();
    std::size_t left = in.size(), room = out.size();
    const bool converted = iconv(convert, &from, &left, &to, &room) != static_cast<std::size_t>(-1);
    iconv_close(convert);
    return converted ? out.substr(0, out.size() - room) : "?";
}

// The value on the line "label value" of what the probe wrote; empty when there is none.
std::string field(const std::string &output, const std::string &label)
{
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(label + " ", 0) == 0)
            return line.substr(label.size() + 1);
    return "";
}

std::string trimmed(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// Each case in a folder of its own, where the probe and the other window write what they saw.
class EntryOnWine : public ::testing::Test {
protected:
    // Opens a window of the toolkit's class titled title, and a decoy that takes the foreground.
    void openToolkitWindow(const std::string &title)
    {
        ASSERT_TRUE(openTestWindow(window, work, {"FREEGLUT", title, kDecoy}, kDecoy))
            << "the toolkit window did not open";
    }

    // Runs the probe, exe unless given, with the words as its command line; its status.
    int runProbe(const std::vector<std::string> &words, const std::string &exe = kEntryProbeExe,
                 const std::vector<std::string> &environment = {})
    {
        Program probe = startWindows(exe, words, work.path(), environment);
        const int status = waitForExit(probe, kWindowsPace.seconds(Awaited::Run));
        if (status == kStillRunning)
            ADD_FAILURE() << "the probe is still running; " << kWindowsPace.reached(Awaited::Run);
        return status;
    }

    std::string foreground() const { return reportedForeground(work); }
    std::string probeOutput() const { return readFile(work.file("probe-output.txt")); }
    bool mainWasCalled() const { return fs::exists(work.file("probe-output.txt")); }

    // main got argc arguments: argv[0] the probe's path and argv[1], when given, these bytes; in
    // the ANSI code page codePage, as iconv names it.
    void expectMainCalled(int status, int argc, const std::string &exe, const std::string *argv1 = nullptr,
                          const char *codePage = "WINDOWS-1252")
    {
        EXPECT_EQ(status, kMainStatus) << "not main's status";
        ASSERT_TRUE(mainWasCalled()) << "main was not called";
        const std::string output = probeOutput();
        EXPECT_EQ(field(output, "argc"), std::to_string(argc));
        EXPECT_EQ(field(output, "argv0"), hexOf(inCodePage(windowsPath(exe), codePage)));
        if (argv1 != nullptr) {
            EXPECT_EQ(field(output, "argv1"), hexOf(*argv1));
        }
        EXPECT_EQ(field(output, "terminated"), "yes") << "argv has no null entry after the last";
    }

    const ScratchFolder work{"wine-entry"};
    Program window;
};

struct Title {
    const char *title;
};
void PrintTo(const Title &title, std::ostream *out) { *out << title.title; }

// Windows finds a window by its title without regard to case.
const Title kTitles[] = {{"Quobix"}, {"quobix"}};

class EntryWithQuobixRunning : public EntryOnWine, public ::testing::WithParamInterface<Title> {};

INSTANTIATE_TEST_SUITE_P(Titles, EntryWithQuobixRunning, ::testing::ValuesIn(kTitles),
                         [](const ::testing::TestParamInfo<Title> &info) {
                             const std::string &title = info.param.title;
                             return rowName({{"Title", std::wstring(title.begin(), title.end())}});
                         });

TEST_P(EntryWithQuobixRunning, BringsItForwardWithItsPlainHandleAndEndsWithZeroBeforeMain)
{
    const std::string title = GetParam().title;
    openToolkitWindow(title);
    EXPECT_EQ(runProbe({"some", "words"}), 0);
    EXPECT_FALSE(mainWasCalled()) << "main was called although '" << title << "' was open";
    EXPECT_EQ(trimmed(readFile(work.file("foreground-call.txt"))), readFile(work.file("window.txt")))
        << "SetForegroundWindow did not get the window's plain handle";
    EXPECT_TRUE(foregroundBecomes(work, title));
}

TEST_F(EntryOnWine, AnotherToolkitWindowDoesNotBlockTheStart)
{
    openToolkitWindow("Other demo");
    expectMainCalled(runProbe({}), 1, kEntryProbeExe);
    EXPECT_FALSE(fs::exists(work.file("foreground-call.txt"))) << "the entry brought a window forward";
    EXPECT_EQ(foreground(), kDecoy);
}

// The command line as Wine builds it from the words.
struct CommandLine {
    std::vector<std::string> words;
    int argc;
    const char *argv1;
};

const CommandLine kCommandLines[] = {
    {{}, 1, nullptr},
    {{"one", "two three"}, 2, "one \"two three\""},
};

class EntryCommandLine : public EntryOnWine, public ::testing::WithParamInterface<CommandLine> {};

// The words one after another, for the row's name: {"one", "two three"} reads "one two three".
std::string wordsText(const std::vector<std::string> &words)
{
    if (words.empty())
        return "none";
    std::string text;
    for (const std::string &word : words)
        text += (text.empty() ? "" : " ") + word;
    return text;
}

void PrintTo(const CommandLine &line, std::ostream *out) { *out << wordsText(line.words); }

INSTANTIATE_TEST_SUITE_P(Lines, EntryCommandLine, ::testing::ValuesIn(kCommandLines),
                         [](const ::testing::TestParamInfo<CommandLine> &info) {
                             return rowName({{"Words", wordsText(info.param.words)}});
                         });

TEST_P(EntryCommandLine, ReachesMainAsOneArgument)
{
    const CommandLine &line = GetParam();
    const std::string argv1 = line.argv1 == nullptr ? "" : line.argv1;
    expectMainCalled(runProbe(line.words), line.argc, kEntryProbeExe,
                     line.argv1 == nullptr ? nullptr : &argv1);
}

// A folder, a program name and words outside ASCII, under a locale whose ANSI code page has them.
struct CodePage {
    const char *locale; // one that wine.setup made; nullptr for the session's own
    const char *iconvName;
    const char *folder, *exe;
    std::vector<std::string> words;
    const char *wordsHex; // the words, as the command line joins them, in the code page
};

const CodePage kCodePages[] = {
    // é is E9, € is 80 and ï is EF in Windows-1252.
    {nullptr, "WINDOWS-1252", "Quobix café", "quobix€.exe", {"naïve", "5€"}, "6e61ef7665203580"},
    {"ru_RU.UTF-8", "WINDOWS-1251", "Квобикс", "кубик.exe", {"привет,", "мир"}, "eff0e8e2e5f22c20ece8f0"},
    // Code page 932 takes two bytes for each of these characters.
    {"ja_JP.UTF-8", "CP932", "キューブ", "立方体.exe", {"回転", "する"}, "89f1935d2082b782e9"},
};

class EntryInCodePage : public EntryOnWine, public ::testing::WithParamInterface<CodePage> {};

void PrintTo(const CodePage &page, std::ostream *out) { *out << page.iconvName; }

// The code page's name as iconv knows it, in lower case so that it reads in CamelCase:
// "WINDOWS-1252" reads "Windows1252".
std::string codePageWords(const std::string &iconvName)
{
    std::string words = iconvName;
    for (char &c : words)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return words;
}

INSTANTIATE_TEST_SUITE_P(CodePages, EntryInCodePage, ::testing::ValuesIn(kCodePages),
                         [](const ::testing::TestParamInfo<CodePage> &info) {
                             return rowName({{"CodePage", codePageWords(info.param.iconvName)}});
                         });

TEST_P(EntryInCodePage, PathAndCommandLineReachMainInIt)
{
    const CodePage &page = GetParam();
    std::string joined;
    for (const std::string &word : page.words)
        joined += (joined.empty() ? "" : " ") + word;
    ASSERT_EQ(hexOf(inCodePage(joined, page.iconvName)), page.wordsHex)
        << "iconv does not know " << page.iconvName;
    const fs::path folder = fs::path(work.path()) / page.folder;
    fs::create_directory(folder);
    const fs::path exe = folder / page.exe;
    fs::copy_file(kEntryProbeExe, exe);
    std::vector<std::string> environment;
    if (page.locale != nullptr)
        environment = {std::string("LOCPATH=") + kWineState + "/locale",
                       std::string("LC_ALL=") + page.locale};
    const std::string argv1 = inCodePage(joined, page.iconvName);
    expectMainCalled(runProbe(page.words, exe.string(), environment), 2, exe.string(), &argv1,
                     page.iconvName);
}

} // namespace
