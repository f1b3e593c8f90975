// WinMain against a fake system, built once as desktop Windows and once as Windows CE: one running
// copy, also when copies start together, the argument vector, and every failure path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "enum_words.h"
#include "fake_system.h"
#include "row_name.h"

namespace {

// What the entry must do on each platform, written out here rather than read from its header.
struct Platform {
    const char *name;
    // FindWindowW is given this as the class name. The other row's value serves as a decoy, so the
    // two rows must differ here.
    const wchar_t *toolkitClass;
    const wchar_t *mutexName;
    // OR-ed into the found window's handle to get the value SetForegroundWindow must receive; 0
    // leaves the handle as it is.
    std::uintptr_t ownedWindowsBit;
};
// findPlatform(false) returns the first row that does not match, so this table must keep exactly
// two rows for "the other platform" to have one meaning.
const Platform kPlatforms[] = {
    // Desktop freeglut; a mutex of the user's session; desktop Windows takes the plain handle.
    {"windows", L"FREEGLUT", L"Local\\Quobix.RunningCopy", 0},
    // GLUT|ES; Windows CE has no session prefix; its low bit brings owned windows too.
    {"wince", L"GLUT|ES", L"Quobix.RunningCopy", 1},
};

// Gives the row this build plays when played is true, and the remaining one when it is false.
// Built as "wince", the "windows" row compares unequal: that is skipped for true and returned for
// false.
const Platform *findPlatform(bool played)
{
    for (const Platform &p : kPlatforms)
        if ((std::strcmp(p.name, ENTRY_TEST_PLATFORM) == 0) == played)
            return &p;
    // Asking for the played platform ends here when ENTRY_TEST_PLATFORM names no row; SetUp turns
    // that into a failure.
    return nullptr;
}

void *const kQuobixWindow = reinterpret_cast<void *>(0x5230);
void *const kOtherWindow = reinterpret_cast<void *>(0x7770);
void *const kOtherPlatformsWindow = reinterpret_cast<void *>(0x9990);
// An array rather than a pointer, because the allocation test takes its length with sizeof: 32
// characters and the terminator make 33.
const wchar_t kPath[] = L"\\Program Files\\Quobix\\quobix.exe";

// Gives every test a fresh fake system and both platform rows. A test changes the fake after SetUp
// and before runEntry, then reads what was recorded.
class Entry : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fake is one global whose call lists, counters and clock only grow during a run.
        // Without this reset a test would see what the one before it left. It must come before the
        // path is set, since it replaces the whole object.
        fake = FakeSystem();
        fake.modulePath = kPath;
        platform = findPlatform(true);
        otherPlatform = findPlatform(false);
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests use both
        // pointers without checking them.
        ASSERT_NE(platform, nullptr) << "no such platform: " << ENTRY_TEST_PLATFORM;
        ASSERT_NE(otherPlatform, nullptr);
    }

    const Platform *platform = nullptr;
    const Platform *otherPlatform = nullptr;
};

// Each row of a table runs as its own test, with its own SetUp, and reads its row through
// GetParam. Two suites may share a type, as the two on int do: gtest tells them apart by the alias
// written in TEST_P.
template <typename Case>
class EntryCases : public Entry, public ::testing::WithParamInterface<Case> {
};

// Names each case of a table by its fields, as its own rowNameOf spells them.
struct CaseName {
    // rowNameOf is looked up by the argument's type when this is instantiated, so overloads
    // declared further down are found. Plain int and std::size_t have no namespace to search,
    // which is why those suites pass a lambda instead.
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case> &info) const
    {
        return rowNameOf(info.param);
    }
};

// Cases print as their names, where gtest would print their bytes, padding and all.
template <typename Case>
auto operator<<(std::ostream &out, const Case &c) -> decltype(rowNameOf(c), out)
{
    // The decltype in the signature removes this operator for types that have no rowNameOf, such
    // as RunningCopyCase, which has an operator of its own.
    return out << rowNameOf(c);
}

// Windows and Wine match a title without regard to case: each of these is the running Quobix.
struct TitleCase {
    const wchar_t *title;
};
std::string rowNameOf(const TitleCase &c) { return rowName({{"Title", c.title}}); }
using EntryWithQuobixRunning = EntryCases<TitleCase>;

TEST_P(EntryWithQuobixRunning, BringsItForwardWithItsOwnedWindowsAndStartsNothing)
{
    // The decoys come first because FindWindowW returns the first match. A search by title alone
    // would give the first window, one by class alone the second; only class and title together
    // reach the third.
    fake.windows = {{otherPlatform->toolkitClass, L"Quobix", kOtherPlatformsWindow},
                    {platform->toolkitClass, L"Other demo", kOtherWindow},
                    {platform->toolkitClass, GetParam().title, kQuobixWindow}};
    EXPECT_EQ(runEntry(L"some arguments"), 0);
    // On Windows CE 0x5230 | 1 gives 0x5231; on desktop Windows the handle stays 0x5230.
    const auto expected = reinterpret_cast<std::uintptr_t>(kQuobixWindow) | platform->ownedWindowsBit;
    ASSERT_EQ(fake.foregroundCalls.size(), 1u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(fake.foregroundCalls[0]), expected);
    EXPECT_EQ(fake.findWindowCalls.size(), 1u);
    EXPECT_FALSE(fake.mainCalled);
    // No path query and no allocation: the entry has to be finished before it starts to build an
    // argument vector.
    EXPECT_EQ(fake.pathQueries, 0);
    EXPECT_EQ(fake.allocations, 0);
}

INSTANTIATE_TEST_SUITE_P(Titles, EntryWithQuobixRunning,
                         ::testing::Values(TitleCase{L"Quobix"}, TitleCase{L"quobix"}, TitleCase{L"QUOBIX"}),
                         CaseName());

// A window the fake shows, its class named by what it is on the platform played.
enum class WindowKind { Toolkit, OtherPlatformsToolkit, OtherProgram };
// Holds a kind instead of a class name, because the table is the same for both builds and the real
// name depends on the platform played.
struct OtherWindow {
    WindowKind kind;
    const wchar_t *title;
};
const char *words(WindowKind kind)
{
    return wordsOf(kind, {{WindowKind::Toolkit, "toolkit"},
                          {WindowKind::OtherPlatformsToolkit, "other platforms toolkit"},
                          {WindowKind::OtherProgram, "other program"}});
}
struct OtherWindowsCase {
    std::vector<OtherWindow> windows;
};
std::string rowNameOf(const OtherWindowsCase &c)
{
    // With no windows the loop adds nothing and the name would be empty, so that case gets a name
    // here.
    std::string name = c.windows.empty() ? rowName({{"Windows", "none"}}) : "";
    for (const OtherWindow &w : c.windows)
        name += rowName({{"", words(w.kind)}, {"Titled", w.title}});
    return name;
}
using EntryWithOtherWindows = EntryCases<OtherWindowsCase>;

TEST_P(EntryWithOtherWindows, StartsTheProgram)
{
    for (const OtherWindow &w : GetParam().windows) {
        // Resolved here because platform is set only in SetUp, after the table of cases has been
        // built.
        const wchar_t *className = w.kind == WindowKind::Toolkit                 ? platform->toolkitClass
                                   : w.kind == WindowKind::OtherPlatformsToolkit ? otherPlatform->toolkitClass
                                                                                 : L"Notepad";
        fake.windows.push_back({className, w.title, kOtherWindow});
    }
    // 42 is what the fake main returns when a test leaves mainStatus alone. It differs from the 0
    // of a copy that steps aside and from the -1 runEntry starts with.
    EXPECT_EQ(runEntry(L""), 42);
    EXPECT_TRUE(fake.mainCalled);
    EXPECT_TRUE(fake.foregroundCalls.empty());
}

// "Quobix 2" and "Quobi" catch a title match by prefix in either direction. The last two rows have
// the right title under the wrong class.
INSTANTIATE_TEST_SUITE_P(Others, EntryWithOtherWindows,
                         ::testing::Values(OtherWindowsCase{{}},
                                           OtherWindowsCase{{{WindowKind::Toolkit, L"Other demo"}}},
                                           OtherWindowsCase{{{WindowKind::Toolkit, L"Quobix 2"}}},
                                           OtherWindowsCase{{{WindowKind::Toolkit, L"Quobi"}}},
                                           OtherWindowsCase{{{WindowKind::Toolkit, L""}}},
                                           OtherWindowsCase{{{WindowKind::OtherPlatformsToolkit, L"Quobix"}}},
                                           OtherWindowsCase{{{WindowKind::OtherProgram, L"Quobix"}}}),
                         CaseName());

// The running copy's mutex, and when its window shows, against what the entry must do. Another
// copy's window, when it comes during the wait, comes at kWindowAppearsAt; a copy that holds the
// mutex and ends, ends at kMutexEndsAt.
constexpr unsigned long kWindowAppearsAt = 1500;
// Later than kWindowAppearsAt, so in the rows with both events the window must win over taking the
// mutex. Also later than kShortestWait, so the Abandoned and Released rows without a window need a
// wait that reaches 2500.
constexpr unsigned long kMutexEndsAt = 2500;
// A few seconds: a later copy waits at least this long before it gives up, and never longer than
// kLongestWait.
constexpr unsigned long kShortestWait = 2000;
// Measured on the fake's clock, which Sleep and timed-out waits move forward, so no real time
// passes.
constexpr unsigned long kLongestWait = 10000;

enum class WindowShows { Already, DuringTheWait, Never };
// BringsItForward and EndsShowingNothing both return 0 without calling main; the foreground call
// is what tells them apart.
enum class Outcome { BringsItForward, StartsTheProgram, EndsShowingNothing };
struct RunningCopyCase {
    FakeMutex mutex;
    WindowShows window;
    Outcome outcome;
    bool foregroundFails;
};
using EntryRunningCopy = EntryCases<RunningCopyCase>;

const char *words(FakeMutex mutex)
{
    return wordsOf(mutex, {{FakeMutex::Free, "free"},
                           {FakeMutex::Held, "held"},
                           {FakeMutex::Abandoned, "abandoned"},
                           {FakeMutex::Released, "released"},
                           {FakeMutex::CreationFails, "creation fails"},
                           {FakeMutex::WaitFails, "wait fails"}});
}
const char *words(WindowShows window)
{
    return wordsOf(window, {{WindowShows::Already, "already"},
                            {WindowShows::DuringTheWait, "during the wait"},
                            {WindowShows::Never, "never"}});
}
// Used when gtest prints a failing case. The name in the suite comes from the lambda at the
// instantiation, built from the same words.
std::ostream &operator<<(std::ostream &out, const RunningCopyCase &c)
{
    return out << "mutex " << words(c.mutex) << ", window " << words(c.window)
               << (c.foregroundFails ? ", foreground fails" : "");
}

TEST_P(EntryRunningCopy, OneCopyRuns)
{
    const RunningCopyCase &c = GetParam();
    fake.mutex = c.mutex;
    // Read by the fake only for Abandoned and Released; a Held mutex never ends.
    fake.mutexEndsAt = kMutexEndsAt;
    fake.foregroundFails = c.foregroundFails;
    // FindWindowW shows a window once the clock has reached its time: 0 makes it visible from the
    // start, 1500 only after the entry has waited that long.
    if (c.window != WindowShows::Never)
        fake.windows.push_back({platform->toolkitClass, L"Quobix", kQuobixWindow,
                                c.window == WindowShows::Already ? 0 : kWindowAppearsAt});
    const int result = runEntry(L"args");
    // The fake throws out of an endless wait and runEntry catches it, leaving -1 as the result.
    // Checked first, since nothing below would mean anything then.
    ASSERT_FALSE(fake.ranAway) << "the wait does not end";

    // The mutex is claimed, to be owned, before anything else.
    ASSERT_FALSE(fake.calls.empty());
    // The order matters when copies start together: if each looked for a window first, both could
    // find none and both would run.
    EXPECT_EQ(fake.calls[0], "CreateMutexW");
    EXPECT_EQ(fake.mutexName, platform->mutexName);
    EXPECT_TRUE(fake.askedToOwnMutex);
    EXPECT_FALSE(fake.foreignHandleWaitedOn);
    // Holds for every row, also those where the entry should not wait at all.
    EXPECT_LE(fake.clock, kLongestWait);

    switch (c.outcome) {
    case Outcome::BringsItForward: {
        EXPECT_EQ(result, 0);
        const auto expected = reinterpret_cast<std::uintptr_t>(kQuobixWindow) | platform->ownedWindowsBit;
        // Exactly one call, also where the fake refuses it: a refusal must lead neither to a retry
        // nor to starting the program. The assert guards the index below.
        ASSERT_EQ(fake.foregroundCalls.size(), 1u);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(fake.foregroundCalls[0]), expected);
        EXPECT_FALSE(fake.mainCalled);
        break;
    }
    case Outcome::StartsTheProgram:
        EXPECT_EQ(result, 42);
        EXPECT_TRUE(fake.mainCalled);
        // Owned for as long as the program runs, unless it could not be made.
        EXPECT_EQ(fake.ownedMutexInMain, c.mutex != FakeMutex::CreationFails);
        EXPECT_TRUE(fake.foregroundCalls.empty());
        break;
    case Outcome::EndsShowingNothing:
        EXPECT_EQ(result, 0);
        EXPECT_FALSE(fake.mainCalled);
        EXPECT_TRUE(fake.foregroundCalls.empty());
        // Together with the upper bound above, the entry must give up between 2000 and 10000
        // milliseconds.
        EXPECT_GE(fake.clock, kShortestWait) << "gave up too soon";
        break;
    }
}

// A copy that makes the mutex, or cannot make it, looks for the window once, as before there was
// one: a window that comes later is not its to wait for. Whether the system lets the window come
// forward decides nothing: it is there, so Quobix runs already.
INSTANTIATE_TEST_SUITE_P(
    States, EntryRunningCopy,
    ::testing::Values(
        RunningCopyCase{FakeMutex::Free, WindowShows::Already, Outcome::BringsItForward, false},
        RunningCopyCase{FakeMutex::Free, WindowShows::DuringTheWait, Outcome::StartsTheProgram, false},
        RunningCopyCase{FakeMutex::Free, WindowShows::Never, Outcome::StartsTheProgram, false},
        RunningCopyCase{FakeMutex::Held, WindowShows::Already, Outcome::BringsItForward, false},
        RunningCopyCase{FakeMutex::Held, WindowShows::DuringTheWait, Outcome::BringsItForward, false},
        RunningCopyCase{FakeMutex::Held, WindowShows::Never, Outcome::EndsShowingNothing, false},
        RunningCopyCase{FakeMutex::Abandoned, WindowShows::Already, Outcome::BringsItForward, false},
        RunningCopyCase{FakeMutex::Abandoned, WindowShows::DuringTheWait, Outcome::BringsItForward, false},
        RunningCopyCase{FakeMutex::Abandoned, WindowShows::Never, Outcome::StartsTheProgram, false},
        RunningCopyCase{FakeMutex::Released, WindowShows::Already, Outcome::BringsItForward, false},
        RunningCopyCase{FakeMutex::Released, WindowShows::DuringTheWait, Outcome::BringsItForward, false},
        RunningCopyCase{FakeMutex::Released, WindowShows::Never, Outcome::StartsTheProgram, false},
        RunningCopyCase{FakeMutex::CreationFails, WindowShows::Already, Outcome::BringsItForward, false},
        RunningCopyCase{FakeMutex::CreationFails, WindowShows::DuringTheWait, Outcome::StartsTheProgram,
                        false},
        RunningCopyCase{FakeMutex::CreationFails, WindowShows::Never, Outcome::StartsTheProgram, false},
        RunningCopyCase{FakeMutex::WaitFails, WindowShows::Already, Outcome::BringsItForward, false},
        RunningCopyCase{FakeMutex::WaitFails, WindowShows::DuringTheWait, Outcome::BringsItForward, false},
        RunningCopyCase{FakeMutex::WaitFails, WindowShows::Never, Outcome::EndsShowingNothing, false},
        RunningCopyCase{FakeMutex::Free, WindowShows::Already, Outcome::BringsItForward, true},
        RunningCopyCase{FakeMutex::Held, WindowShows::DuringTheWait, Outcome::BringsItForward, true},
        RunningCopyCase{FakeMutex::CreationFails, WindowShows::Already, Outcome::BringsItForward, true},
        RunningCopyCase{FakeMutex::WaitFails, WindowShows::DuringTheWait, Outcome::BringsItForward, true}),
    [](const ::testing::TestParamInfo<RunningCopyCase> &info) {
        const RunningCopyCase &c = info.param;
        // The foreground part is added only where the call fails. It keeps rows that differ in
        // nothing else apart, as gtest wants unique names within a suite.
        return rowName({{"Mutex", words(c.mutex)}, {"Window", words(c.window)}}) +
               (c.foregroundFails ? rowName({{"Foreground", "fails"}}) : "");
    });

struct CommandLineCase {
    const wchar_t *commandLine; // null: the system passes none
    int argc;
    // Null where argc is 1, and then not compared.
    const char *argv1;
};
std::string rowNameOf(const CommandLineCase &c)
{
    return c.commandLine ? rowName({{"Line", c.commandLine}}) : rowName({{"Line", "none"}});
}
using EntryCommandLine = EntryCases<CommandLineCase>;

// The command line must arrive as a single argument, unsplit and untrimmed, with its quotes; an
// empty or null one adds no argument.
TEST_P(EntryCommandLine, IsOneArgumentWhenNotEmpty)
{
    const CommandLineCase &c = GetParam();
    EXPECT_EQ(runEntry(c.commandLine), 42);
    ASSERT_TRUE(fake.mainCalled);
    ASSERT_EQ(fake.mainArgc, c.argc);
    EXPECT_TRUE(fake.argvNullTerminated);
    EXPECT_EQ(fake.mainArgv[0], "\\Program Files\\Quobix\\quobix.exe");
    // Comparing a std::string with the null argv1 of the other rows would be undefined behaviour.
    if (c.argc == 2) {
        EXPECT_EQ(fake.mainArgv[1], c.argv1);
    }
    // Without this check the loop would pass on an empty list, having tested nothing.
    EXPECT_FALSE(fake.codePages.empty());
    for (unsigned int codePage : fake.codePages)
        EXPECT_EQ(codePage, 0u) << "not the ANSI code page";
}

// In the last row U+00E9 is below 256 and becomes the byte E9, while U+20AC does not fit the
// fake's Latin-1 and becomes '?'. The space after \xe9 also ends the hex escape, which would
// otherwise take in any hex digits that follow.
INSTANTIATE_TEST_SUITE_P(Lines, EntryCommandLine,
                         ::testing::Values(CommandLineCase{L"", 1, nullptr},
                                           CommandLineCase{nullptr, 1, nullptr},
                                           CommandLineCase{L"one \"two three\"", 2, "one \"two three\""},
                                           CommandLineCase{L"  spaced   out\t", 2, "  spaced   out\t"},
                                           CommandLineCase{L"\"", 2, "\""},
                                           CommandLineCase{L"-geometry 640x480", 2, "-geometry 640x480"},
                                           CommandLineCase{L"caf\u00e9 \u20ac5", 2, "caf\xe9 ?5"}),
                         CaseName());

using EntryStatus = EntryCases<int>;

TEST_P(EntryStatus, IsWhatMainReturns)
{
    fake.mainStatus = GetParam();
    // The negative status shows that the value is passed on with its sign.
    EXPECT_EQ(runEntry(L"x"), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Statuses, EntryStatus, ::testing::Values(0, 1, 3, -7),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return rowName({{"Status", info.param}});
                         });

using EntryPathLength = EntryCases<std::size_t>;

TEST_P(EntryPathLength, APathThatFillsTheBufferIsCutAtItsLastUnit)
{
    const std::size_t length = GetParam();
    // One backslash and 300 letters make 301 units, the longest length in the table; substr cuts
    // the shorter ones from it.
    const std::wstring path = (L"\\" + std::wstring(300, L'p')).substr(0, length);
    fake.modulePath = path;
    runEntry(L"");
    ASSERT_TRUE(fake.mainCalled);
    ASSERT_GE(fake.mainArgc, 1);
    // The buffer holds 260 units, the last for the terminator. A path of 259 just fits; at 260 the
    // fake fills the buffer without a terminator, and the entry must give up the last unit to one,
    // leaving 259. Lengths 261 and 301 come out the same.
    const std::wstring kept = path.substr(0, std::min<std::size_t>(length, 259));
    // Narrowing unit by unit is right only because the path is plain ASCII.
    EXPECT_EQ(fake.mainArgv[0], std::string(kept.begin(), kept.end()));
}

INSTANTIATE_TEST_SUITE_P(Lengths, EntryPathLength, ::testing::Values(1, 258, 259, 260, 261, 301),
                         [](const ::testing::TestParamInfo<std::size_t> &info) {
                             return rowName({{"Length", static_cast<int>(info.param)}});
                         });

// SizeQuery is the WideCharToMultiByte call without a buffer, which asks for the length;
// Conversion is the call that writes the text.
enum class FailingCall { PathQuery, SizeQuery, Conversion };
struct FailureCase {
    FailingCall fails;
    int argc; // with the command line "args"
};
const char *words(FailingCall call)
{
    return wordsOf(call, {{FailingCall::PathQuery, "path query"},
                          {FailingCall::SizeQuery, "size query"},
                          {FailingCall::Conversion, "conversion"}});
}
std::string rowNameOf(const FailureCase &c) { return rowName({{"Failing", words(c.fails)}}); }
using EntryFailure = EntryCases<FailureCase>;

TEST_P(EntryFailure, GivesAnEmptyString)
{
    const FailureCase &c = GetParam();
    // Exactly one of the three flags is set in each case.
    fake.pathQueryFails = c.fails == FailingCall::PathQuery;
    fake.sizeQueryFails = c.fails == FailingCall::SizeQuery;
    fake.conversionFails = c.fails == FailingCall::Conversion;
    runEntry(L"args");
    ASSERT_TRUE(fake.mainCalled);
    ASSERT_EQ(fake.mainArgc, c.argc);
    EXPECT_EQ(fake.mainArgv[0], "");
    if (c.argc == 2) {
        EXPECT_EQ(fake.mainArgv[1], "args");
    }
    // The fake counts each conversion that is told of more room than is left in the entry's block.
    // After a failed size query, a size that does not match the allocation would show here.
    EXPECT_EQ(fake.buffersPastAllocation, 0);
}

// A failed path query leaves the path empty; a failed conversion fails for both strings, so there is
// no argument either.
INSTANTIATE_TEST_SUITE_P(Failures, EntryFailure,
                         ::testing::Values(FailureCase{FailingCall::PathQuery, 2},
                                           FailureCase{FailingCall::SizeQuery, 1},
                                           FailureCase{FailingCall::Conversion, 1}),
                         CaseName());

using EntryAllocation = EntryCases<int>;

TEST_P(EntryAllocation, ThatFailsEndsWithAFailureAndNeverCallsMain)
{
    // Counts from 1: the fake returns null for the allocation with this number. The path's string
    // is allocated first, the argument's second.
    fake.failAllocation = GetParam();
    EXPECT_NE(runEntry(L"args"), 0);
    EXPECT_FALSE(fake.mainCalled);
    EXPECT_EQ(fake.buffersPastAllocation, 0);
}

INSTANTIATE_TEST_SUITE_P(Allocations, EntryAllocation, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return rowName({{"Allocation", info.param}});
                         });

TEST_F(Entry, EachStringIsAllocatedOnceAtItsExactSize)
{
    runEntry(L"one \"two three\"");
    // In order, the path and then the argument: 33 and 16 bytes, terminators included. The path's
    // size is divided by its element size because each wide unit becomes one byte in the fake's
    // code page.
    const std::vector<std::size_t> sizes = {sizeof kPath / sizeof kPath[0], sizeof "one \"two three\""};
    EXPECT_EQ(fake.allocationSizes, sizes);
    EXPECT_EQ(fake.buffersPastAllocation, 0);
}

} // namespace
