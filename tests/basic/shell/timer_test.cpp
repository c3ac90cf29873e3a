/*
 * Checks timer arithmetic against a clock that moves only when a test advances it, so the expected
 * values are exact. The fixture installs a fake counter in the shared application service, and the
 * timers read their time through it. The cases cover one-shot, reversed and looping timers, timers
 * that were never started, and a duration of zero.
 */
#include "basic/source/timer.h"

#include <gtest/gtest.h>

#include "basic/source/win32/win32_data.h"
#include "tests/basic/shell/fake_counter.h"

namespace {

// Runs the application clock from a fake counter starting at 0 ms.
class TimerTest : public ::testing::Test {
protected:
    void SetUp() override { cWin32Data::GetInstance()->SetCounter(&mCounter); }
    // The service outlives the fixture, so the counter is taken out before mCounter is destroyed.
    void TearDown() override { cWin32Data::GetInstance()->SetCounter(nullptr); }
    void AdvanceMs(int64_t ms) { mCounter.AdvanceMs(ms); }

    cFakeCounter mCounter;
};

TEST_F(TimerTest, ProgressTable)
{
    AdvanceMs(5000); // timers started away from the clock's zero
    cTimer normal, reversed, looping;
    // Start returns the clock time at which the timer began.
    EXPECT_EQ(normal.Start(1000, false, false), 5000);
    reversed.Start(1000, false, true);
    looping.Start(1000, true, false);

    struct Row {
        int64_t at;
        float normal, reversed, looping;
        bool normalDone, reversedDone;
        int loopElapsed;
    } rows[] = {
        {0, 0.0f, 1.0f, 1.0f, false, false, 0},        {250, 0.25f, 0.75f, 0.75f, false, false, 250},
        {750, 0.75f, 0.25f, 0.25f, false, false, 750}, {1000, 1.0f, 0.0f, 1.0f, true, true, 0},
        {1250, 1.0f, 0.0f, 0.75f, true, true, 250},
    };
    int64_t now = 0;
    for (const Row& row : rows) {
        // The rows give times since the start, but the counter moves by steps, so it advances by
        // the difference: from 250 to 750 is 500 ms.
        AdvanceMs(row.at - now);
        now = row.at;
        EXPECT_FLOAT_EQ(normal.GetProgress(), row.normal) << row.at;
        EXPECT_FLOAT_EQ(reversed.GetProgress(), row.reversed) << row.at;
        // A loop counts down even without the reverse flag: 250 ms gives 1 - 250/1000 = 0.75. At
        // 1000 ms the elapsed time wraps to 0 and the progress jumps back to 1.
        EXPECT_FLOAT_EQ(looping.GetProgress(), row.looping) << row.at;
        EXPECT_EQ(normal.IsFinished(), row.normalDone) << row.at;
        EXPECT_EQ(reversed.IsFinished(), row.reversedDone) << row.at;
        EXPECT_FALSE(looping.IsFinished()) << row.at;
        EXPECT_EQ(looping.GetElapsed(), row.loopElapsed) << row.at;
        EXPECT_EQ(normal.GetElapsed(), row.at < 1000 ? row.at : 1000) << row.at;
    }
}

TEST_F(TimerTest, SetElapsedRestartAndAccessors)
{
    cTimer timer;
    timer.Start(1000, false, false);
    timer.SetElapsed(500);
    EXPECT_FLOAT_EQ(timer.GetProgress(), 0.5f);
    AdvanceMs(300);
    // Restart drops the 800 ms gathered so far and keeps the duration; only the direction is new.
    timer.Restart(true);
    EXPECT_TRUE(timer.IsReverse());
    EXPECT_EQ(timer.GetDuration(), 1000);
    EXPECT_FLOAT_EQ(timer.GetProgress(), 1.0f);
    AdvanceMs(400);
    // Reversed, 400 of 1000 ms leaves 1 - 0.4 = 0.6.
    EXPECT_FLOAT_EQ(timer.GetProgress(), 0.6f);
}

TEST_F(TimerTest, UnstartedTimerCountsFromTheClocksZero)
{
    AdvanceMs(1500);
    cTimer looping(1000, true);
    // The start time is 0, so 1500 ms wraps to 1500 - 1000 = 500.
    EXPECT_EQ(looping.GetElapsed(), 500);
    EXPECT_FLOAT_EQ(looping.GetProgress(), 0.5f);
    cTimer once(3000, false);
    EXPECT_EQ(once.GetElapsed(), 1500);
}

TEST_F(TimerTest, ZeroDurationIsFinishedAtOnce)
{
    cTimer none; // duration 0
    EXPECT_FLOAT_EQ(none.GetProgress(), 1.0f);
    EXPECT_TRUE(none.IsFinished());

    cTimer reversed;
    reversed.Start(0, false, true);
    // With no duration the progress is the end value of its direction, which is 0 for a reversed
    // timer.
    EXPECT_FLOAT_EQ(reversed.GetProgress(), 0.0f);
    EXPECT_TRUE(reversed.IsFinished());

    // A loop shorter than a millisecond never divides by zero.
    cTimer loop;
    loop.Start(0, true, false);
    AdvanceMs(123);
    EXPECT_EQ(loop.GetElapsed(), 0);
    EXPECT_FLOAT_EQ(loop.GetProgress(), 1.0f);
    EXPECT_FALSE(loop.IsFinished());
}

TEST_F(TimerTest, ClockInMilliseconds)
{
    EXPECT_EQ(cTimer::Now(), 0);
    mCounter.AdvanceTicks(1999); // 1.999 ms truncates
    EXPECT_EQ(cTimer::Now(), 1);
}

} // namespace
