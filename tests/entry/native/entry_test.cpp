// WinMain against a fake system: one running copy, the argument vector, and every failure path.
#include <gtest/gtest.h>

#include <string>

#include "fake_system.h"

namespace {

void *const kQuobixWindow = reinterpret_cast<void *>(0x5230);
void *const kOtherWindow = reinterpret_cast<void *>(0x7770);
const wchar_t kPath[] = L"\\Program Files\\Quobix\\quobix.exe";

class Entry : public ::testing::Test {
protected:
    void SetUp() override
    {
        fake = FakeSystem();
        fake.modulePath = kPath;
    }
};

TEST_F(Entry, ARunningQuobixIsBroughtForwardWithItsOwnedWindowsAndNothingStarts)
{
    fake.windows = {{L"GLUT|ES", L"Other demo", kOtherWindow}, {L"GLUT|ES", L"Quobix", kQuobixWindow}};
    EXPECT_EQ(runEntry(L"some arguments"), 0);
    ASSERT_EQ(fake.foregroundCalls.size(), 1u);
    EXPECT_EQ(fake.foregroundCalls[0], reinterpret_cast<void *>(0x5231));
    EXPECT_EQ(fake.findWindowCalls, std::vector<std::wstring>{L"GLUT|ES|Quobix"});
    EXPECT_FALSE(fake.mainCalled);
    EXPECT_EQ(fake.pathQueries, 0);
    EXPECT_EQ(fake.allocations, 0);
}

TEST_F(Entry, OtherWindowsDoNotKeepItFromStarting)
{
    const std::vector<std::vector<FakeWindow>> others = {
        {},
        {{L"GLUT|ES", L"Other demo", kOtherWindow}},
        {{L"GLUT|ES", L"quobix", kOtherWindow}},
        {{L"Notepad", L"Quobix", kOtherWindow}},
    };
    for (const auto &windows : others) {
        SetUp();
        fake.windows = windows;
        EXPECT_EQ(runEntry(L""), 42);
        EXPECT_TRUE(fake.mainCalled);
        EXPECT_TRUE(fake.foregroundCalls.empty());
    }
}

struct CommandLineCase {
    const wchar_t *commandLine;
    int argc;
    const char *argv1;
};

TEST_F(Entry, TheCommandLineIsOneArgumentWhenNotEmpty)
{
    const CommandLineCase cases[] = {
        {L"", 1, nullptr},
        {L"one \"two three\"", 2, "one \"two three\""},
        {L"  spaced   out\t", 2, "  spaced   out\t"},
        {L"\"", 2, "\""},
        {L"-geometry 640x480", 2, "-geometry 640x480"},
        {L"caf\u00e9 \u20ac5", 2, "caf\xe9 ?5"},
    };
    for (const CommandLineCase &c : cases) {
        SetUp();
        EXPECT_EQ(runEntry(c.commandLine), 42);
        ASSERT_TRUE(fake.mainCalled);
        ASSERT_EQ(fake.mainArgc, c.argc);
        EXPECT_TRUE(fake.argvNullTerminated);
        EXPECT_EQ(fake.mainArgv[0], "\\Program Files\\Quobix\\quobix.exe");
        if (c.argv1 != nullptr) {
            EXPECT_EQ(fake.mainArgv[1], c.argv1);
        }
        for (unsigned int codePage : fake.codePages)
            EXPECT_EQ(codePage, 0u) << "not the ANSI code page";
    }
}

TEST_F(Entry, MainsStatusIsTheEntrysResult)
{
    for (int status : {0, 1, 3, -7}) {
        SetUp();
        fake.mainStatus = status;
        EXPECT_EQ(runEntry(L"x"), status);
    }
}

TEST_F(Entry, APathThatFillsTheBufferIsCutAtItsLastUnit)
{
    const std::wstring longPath = L"\\" + std::wstring(300, L'p');
    for (std::size_t length : {std::size_t(259), std::size_t(260), std::size_t(261), longPath.size()}) {
        SetUp();
        fake.modulePath = longPath.substr(0, length);
        runEntry(L"");
        ASSERT_TRUE(fake.mainCalled);
        EXPECT_EQ(fake.mainArgv[0].size(), std::min<std::size_t>(length, 259)) << "path of " << length;
    }
}

TEST_F(Entry, AFailedPathQueryOrConversionGivesAnEmptyString)
{
    SetUp();
    fake.pathQueryFails = true;
    runEntry(L"args");
    ASSERT_TRUE(fake.mainCalled);
    EXPECT_EQ(fake.mainArgv[0], "");
    EXPECT_EQ(fake.mainArgv[1], "args");

    for (bool sizeQuery : {true, false}) {
        SetUp();
        fake.sizeQueryFails = sizeQuery;
        fake.conversionFails = !sizeQuery;
        runEntry(L"args");
        ASSERT_TRUE(fake.mainCalled);
        // Both strings fail to convert: the program's path is empty and there is no argument.
        EXPECT_EQ(fake.mainArgc, 1);
        EXPECT_EQ(fake.mainArgv[0], "");
    }
}

TEST_F(Entry, AFailedAllocationEndsWithAFailureAndNeverCallsMain)
{
    for (int failing : {1, 2}) {
        SetUp();
        fake.failAllocation = failing;
        EXPECT_NE(runEntry(L"args"), 0) << "allocation " << failing;
        EXPECT_FALSE(fake.mainCalled) << "allocation " << failing;
    }
}

TEST_F(Entry, EachStringIsAllocatedOnceAtItsExactSize)
{
    runEntry(L"one \"two three\"");
    const std::vector<std::size_t> sizes = {sizeof kPath / sizeof kPath[0], sizeof "one \"two three\""};
    EXPECT_EQ(fake.allocationSizes, sizes);
}

} // namespace
