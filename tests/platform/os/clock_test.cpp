/*
 * Checks that the counter moves at least one millisecond's worth of ticks across a 2 ms sleep and
 * that calendar time is past 1600000000 seconds.
 */
#include "platform/os/clock.h"

#include <gtest/gtest.h>

TEST(ClockTest, MonotonicAdvances)
{
    uint64_t a = platform::QueryCounter();
    platform::SleepMs(2);
    uint64_t b = platform::QueryCounter();
    EXPECT_GE(b - a, platform::CounterFrequency() / 1000);
    EXPECT_GT(platform::CalendarSeconds(), 1600000000);
}
