#include "basic/source/win32/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

class CountingThread : public cThread {
public:
    explicit CountingThread(int limit = -1) : mLimit(limit) {}
    ~CountingThread() override { Stop(); }
    bool Step() override
    {
        int n = ++steps;
        if (stopSelfAt == n)
            Stop(); // from the thread itself: must not wait
        std::this_thread::yield();
        return mLimit < 0 || n < mLimit;
    }
    void OnFinish() override { finished = true; }

    std::atomic<int> steps{0};
    std::atomic<bool> finished{false};
    int stopSelfAt = -1;

private:
    int mLimit;
};

template <class Pred>
bool WaitFor(Pred pred)
{
    for (int i = 0; i < 5000 && !pred(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return pred();
}

TEST(ThreadTest, NeverStartedStopsAtOnce)
{
    CountingThread t;
    t.Stop();
    EXPECT_TRUE(t.IsStopRequested());
    EXPECT_EQ(t.steps, 0);
}

TEST(ThreadTest, StopWaitsForLoopAndFinishHook)
{
    CountingThread t;
    ASSERT_TRUE(t.Start());
    EXPECT_FALSE(t.Start()); // running: nothing happens
    ASSERT_TRUE(WaitFor([&] { return t.steps > 3; }));
    t.Stop();
    EXPECT_FALSE(t.IsRunning());
    EXPECT_TRUE(t.finished);
    int steps = t.steps;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(t.steps, steps);
    // Stopped and joined: it may be started again.
    EXPECT_TRUE(t.Start());
    t.Stop();
}

TEST(ThreadTest, StepReturningFalseEndsWithoutStop)
{
    CountingThread t(5);
    ASSERT_TRUE(t.Start());
    ASSERT_TRUE(WaitFor([&] { return t.finished.load(); }));
    EXPECT_EQ(t.steps, 5);
    EXPECT_FALSE(t.IsStopRequested());
    EXPECT_FALSE(t.Start()); // the handle is still held until Stop
    t.Stop();
}

TEST(ThreadTest, StopFromInsideStepEndsAfterThatStep)
{
    CountingThread t;
    t.stopSelfAt = 3;
    ASSERT_TRUE(t.Start());
    ASSERT_TRUE(WaitFor([&] { return t.finished.load(); }));
    EXPECT_EQ(t.steps, 3);
    t.Stop(); // the stop request is already set: still joins the handle
}

// A loader-like thread that deletes itself when it finishes.
class SelfDeleting : public cThread {
public:
    SelfDeleting(std::atomic<int>& deleted, int steps) : mDeleted(deleted), mSteps(steps) {}
    ~SelfDeleting() override
    {
        Stop();
        ++mDeleted;
    }
    bool Step() override
    {
        std::this_thread::yield();
        return --mSteps > 0;
    }
    void OnFinish() override { delete this; }

private:
    std::atomic<int>& mDeleted;
    int mSteps;
};

TEST(ThreadTest, StopAllThreadsWithSelfDeletingThreads)
{
    std::atomic<int> deleted{0};
    CountingThread longRunning;
    ASSERT_TRUE(longRunning.Start());
    const int count = 16;
    for (int i = 0; i < count; ++i) {
        auto* t = new SelfDeleting(deleted, 1 + i * 7);
        ASSERT_TRUE(t->Start());
    }
    // Some have deleted themselves by now, others are still stepping.
    StopAllThreads();
    EXPECT_TRUE(longRunning.finished);
    EXPECT_TRUE(WaitFor([&] { return deleted == count; }));
}

TEST(ThreadTest, SelfDeletingThreadAloneLeavesTheList)
{
    std::atomic<int> deleted{0};
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE((new SelfDeleting(deleted, 3))->Start());
    ASSERT_TRUE(WaitFor([&] { return deleted == 8; }));
    StopAllThreads(); // must not touch the deleted objects
}

} // namespace
