// Abuse of the real program on Xvfb, a fixed amount of it: resizes from 1x1 to the whole screen,
// every special key but Up, and the menu opened and dismissed hundreds of times.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "ignored_keys.h"
#include "x11_driver.h"
#include "xdotool_feed.h"

namespace {

// Rounds through all the sizes below: the first ones warm up, memory is measured after them and
// at the end. Each round of a size big enough to use also presses a key and goes through the menu.
constexpr int kCycles = 40;
constexpr int kWarmUpCycles = 3;
constexpr long kAllowedGrowthKiB = 1024;

// The ignored keys, and modifier and keypad keys on top.
const std::vector<std::string> kSoakKeys = [] {
    std::vector<std::string> keys(std::begin(kIgnoredKeys), std::end(kIgnoredKeys));
    keys.insert(keys.end(), {"Num_Lock", "KP_Begin", "Shift_L", "Control_L", "Alt_L"});
    return keys;
}();

long residentKiB(int pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

struct Size {
    int width, height;
};

// Every size the soak goes through, the largest first so that the buffers for it exist before
// memory is measured.
// A table laid out by hand.
// clang-format off
const Size kSizes[] = {{kScreenWidth, kScreenHeight}, {1, 1}, {300, 300}, {2, 3}, {640, 480}, {1, 700},
                       {900, 1}, {160, 120}, {1279, 1023}, {50, 50}, {800, 200}, {120, 900}};
// clang-format on

bool bigEnoughToUse(const Size &size) { return size.width >= 60 && size.height >= 60; }

class Soak : public LinuxProgram {
protected:
    // Memory in one fixed state, since the buffers follow the window's size: at 300x300, after
    // some frames there; -1 when the window does not get there.
    long settledResidentKiB()
    {
        const Window window = driver->window();
        if (!xdotool({"windowsize", "--sync", std::to_string(window), "300", "300"}) ||
            !waitForFrameAtSize(window, 300, 300, driver->pace) || !drawsNewFrames(*driver, 2))
            return -1;
        return residentKiB(driver->program().pid());
    }

    // The thousands of gestures by one xdotool, each done before the next is sent.
    XdotoolFeed feed_;
};

TEST_F(Soak, StillRunsAndDrawsAfterAbuseWithoutGrowing)
{
    constexpr int kRounds = kCycles * static_cast<int>(std::size(kSizes));
    long baselineKiB = -1;
    int menus = 0, keys = 0, resizes = 0;
    const Window window = driver->window();

    for (int round = 0; round < kRounds; ++round) {
        if (round == kWarmUpCycles * static_cast<int>(std::size(kSizes))) {
            baselineKiB = settledResidentKiB();
            ASSERT_GT(baselineKiB, 0) << "no frame at 300x300 after the warm-up";
        }
        ASSERT_TRUE(isRunning(driver->program())) << "ended in round " << round << ": " << driver->output();
        const Size &size = kSizes[round % std::size(kSizes)];
        ASSERT_TRUE(xdotool(
            {"windowsize", std::to_string(window), std::to_string(size.width), std::to_string(size.height)}));
        ++resizes;
        if (bigEnoughToUse(size)) {
            // Keys reach the window under the pointer; only a window on screen has one over it.
            ASSERT_TRUE(movePointerInto(window, 30, 30));
            ASSERT_TRUE(driver->key(kSoakKeys[round % kSoakKeys.size()]));
            ++keys;
            ASSERT_TRUE(driver->press(30 + round % 20, 30 + round % 25));
            ASSERT_NE(driver->findMenu(), 0u)
                << "no menu in round " << round << "; " << driver->reached(Awaited::Menu);
            ASSERT_TRUE(releaseAwayFromMenu(window));
            ASSERT_TRUE(driver->dismissMenu())
                << "menu still shown in round " << round << "; " << driver->reached(Awaited::Menu);
            ++menus;
        }
    }

    ASSERT_TRUE(isRunning(driver->program())) << driver->output();
    const long finalKiB = settledResidentKiB();
    ASSERT_GT(finalKiB, 0) << "no frame at 300x300 after the abuse";
    EXPECT_TRUE(drawsNewFrames(*driver)) << "not drawing any more";
    RecordProperty("menus", menus);
    RecordProperty("keys", keys);
    RecordProperty("resizes", resizes);
    std::cout << "soak: " << resizes << " resizes, " << keys << " keys, " << menus << " menus; resident "
              << baselineKiB << " KiB after " << kWarmUpCycles << " cycles, " << finalKiB
              << " KiB at the end\n";
    EXPECT_LT(finalKiB - baselineKiB, kAllowedGrowthKiB);
    expectEndsWithZeroAfterUp(*driver);
}

} // namespace
