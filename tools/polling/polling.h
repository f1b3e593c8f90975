// The one polling loop that every wait of the tools and the test harness goes through.
#pragma once

#include <chrono>
#include <thread>

// How often a wait looks again: often enough that no wait lasts noticeably past its event.
constexpr double kPollSeconds = 0.02;

// Checks done() every interval seconds until it holds or the time is up; whether it held. It is
// checked at least once, however short the time.
template <typename Predicate>
bool waitUntil(double seconds, double interval, Predicate done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::duration<double>(interval));
    }
    return true;
}
