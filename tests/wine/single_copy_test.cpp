// quobix.exe on Wine keeps one copy running: copies started together through CreateProcessW, a
// first copy that ends without a window while another waits, and a window titled "Quobix" that
// is not the toolkit's. The copies are started and reported on by copy_starter.exe.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "program_driver.h"
#include "wine_session.h"
#include "wine_paths.h"

namespace {

constexpr std::size_t kCopiesTogether = 5;
constexpr int kRounds = 10;

// Shown windows titled "Quobix": a copy's window, or the other program's when it takes that title.
std::size_t shownQuobixWindows()
{
    std::size_t shown = 0;
    for (Window window : windowsTitled(kTitle))
        shown += isViewable(window);
    return shown;
}

// What the starter has said so far.
struct Report {
    int started = 0;
    std::map<int, int> ended; // copy, exit status
    bool waiting = false;
    std::string text;
};

Report readReport(const Program &starter)
{
    Report report;
    report.text = programOutput(starter);
    // The copies' own output, such as the toolkit's warnings, comes in between.
    std::istringstream lines(report.text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string word;
        int copy = 0, status = 0;
        words >> word;
        if (word == "started")
            ++report.started;
        else if (word == "ended" && words >> copy >> status)
            report.ended[copy] = status;
        else if (word == "waiting")
            report.waiting = true;
    }
    return report;
}

// Each case in a folder of its own, the Windows programs' working folder: the starter looks there
// for its stop file, and the other program's window reports the foreground there.
class SingleCopy : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The other window first: it may have the copies' title.
        stopProgram(other);
        stopCopies();
    }

    void startCopies(std::vector<std::string> arguments)
    {
        arguments.push_back(windowsPath(kQuobixExe));
        starter = startWindows(kCopyStarterExe, arguments, work.path());
    }

    // Has the starter end the copies still running, and waits until their windows are gone.
    void stopCopies()
    {
        if (starter.pid() == -1)
            return;
        std::ofstream(work.file("stop")).flush();
        EXPECT_TRUE(endsWith(starter, 0, kWindowsPace)) << "the starter, told to stop";
        stopProgram(starter);
        std::remove(work.file("stop").c_str());
        EXPECT_TRUE(waitUntil(kWindowsPace.seconds(Awaited::End), kPollSeconds,
                              [] { return shownQuobixWindows() == 0; }))
            << "windows stayed; " << kWindowsPace.reached(Awaited::End);
    }

    // Waits, as long as Windows programs may take to run, until done holds for the starter's report
    // and the number of shown Quobix windows, counting the most windows seen meanwhile; whether it
    // held, and if not, what there was. More windows than allowed, or the starter's end, cut the
    // wait short. A copy that finds the mutex taken waits seconds for the first copy's window.
    template <typename Done>
    ::testing::AssertionResult reportComes(Done done)
    {
        bool held = false;
        const bool cut = waitUntil(kWindowsPace.seconds(Awaited::Run), kPollSeconds, [&] {
            const std::size_t shown = shownQuobixWindows();
            mostWindows = std::max(mostWindows, shown);
            held = done(readReport(starter), shown);
            return held || mostWindows > mostWindowsAllowed || !isRunning(starter);
        });
        if (held)
            return ::testing::AssertionSuccess();
        ::testing::AssertionResult failure = ::testing::AssertionFailure();
        if (!cut)
            failure << kWindowsPace.reached(Awaited::Run) << "; ";
        return failure << mostWindows << " windows at most, " << shownQuobixWindows()
                       << " now; starter: " << readReport(starter).text << "; " << howItStands(starter);
    }

    const ScratchFolder work{"wine-copies"};
    Program starter, other;
    std::size_t mostWindows = 0;
    std::size_t mostWindowsAllowed = 1;
};

TEST_F(SingleCopy, CopiesStartedTogetherLeaveOneRunningInTheForeground)
{
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round);
        // Another program's window holds the foreground before each round, reported afresh.
        stopProgram(other);
        ASSERT_TRUE(startOtherWindow(other, work, "Decoy", "Decoy"));
        mostWindows = 0;
        startCopies({"together", std::to_string(kCopiesTogether)});
        // The copies that find the mutex taken end once they have seen the first copy's window,
        // or at the end of their wait.
        ASSERT_TRUE(
            reportComes([](const Report &r, std::size_t) { return r.ended.size() >= kCopiesTogether - 1; }));
        const Report report = readReport(starter);
        EXPECT_EQ(report.started, static_cast<int>(kCopiesTogether)) << report.text;
        ASSERT_EQ(report.ended.size(), kCopiesTogether - 1) << report.text;
        for (const auto &[copy, status] : report.ended)
            EXPECT_EQ(status, 0) << "copy " << copy;
        // Once they all have ended no other can come: exactly one window, the running copy's.
        ASSERT_TRUE(reportComes([](const Report &, std::size_t shown) { return shown > 0; }));
        EXPECT_EQ(shownQuobixWindows(), 1u);
        EXPECT_EQ(mostWindows, 1u) << "another copy showed a window";
        EXPECT_TRUE(foregroundBecomes(work, kTitle));
        stopCopies();
    }
}

TEST_F(SingleCopy, ACopyWaitingOnAFirstCopyThatEndsWithoutAWindowStartsInItsPlace)
{
    startCopies({"abandoned"});
    ASSERT_TRUE(reportComes([](const Report &r, std::size_t) { return r.waiting; }));
    ASSERT_TRUE(
        reportComes([](const Report &r, std::size_t shown) { return !r.ended.empty() || shown > 0; }));
    const Report report = readReport(starter);
    EXPECT_TRUE(report.ended.empty()) << report.text;
    EXPECT_EQ(shownQuobixWindows(), 1u);
}

TEST_F(SingleCopy, AQuobixWindowOfAnotherClassDoesNotBlockTheStart)
{
    ASSERT_TRUE(startOtherWindow(other, work, "NotTheToolkit", kTitle));
    mostWindowsAllowed = 2;
    startCopies({"together", "1"});
    ASSERT_TRUE(
        reportComes([](const Report &r, std::size_t shown) { return !r.ended.empty() || shown > 1; }));
    const Report report = readReport(starter);
    EXPECT_TRUE(report.ended.empty()) << report.text;
    EXPECT_EQ(shownQuobixWindows(), 2u);
}

} // namespace
