#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "basic/source/win32/app_interface.h"
#include "basic/source/win32/thread.h"
#include "basic/source/win32/win32_data.h"
#include "platform/window/headless_window.h"
#include "platform/window/scripted_event_source.h"
#include "tests/basic/shell/fake_counter.h"

namespace {

using platform::EventKind;
using platform::WindowEvent;

// Records what the loop asks of it; the test scripts each frame.
class cScriptedApp : public cAppInterface {
public:
    bool Update(float seconds) override
    {
        steps.push_back(seconds);
        log.push_back('U');
        // The step is already stored, so the first frame has number 1. Without a script the app
        // asks to go on, and something else has to end the loop.
        return onUpdate ? onUpdate(static_cast<int>(steps.size())) : true;
    }
    void Idle(float seconds) override
    {
        idles.push_back(seconds);
        log.push_back('I');
        if (onIdle)
            onIdle();
    }
    void Render() override { log.push_back('R'); }

    std::function<bool(int)> onUpdate; // frame number from 1
    std::function<void()> onIdle;
    std::vector<float> steps;
    std::vector<float> idles;
    std::string log;
};

class FrameLoopTest : public ::testing::Test {
protected:
    FrameLoopTest() : mCounter(1000000)
    {
        auto w = std::make_unique<platform::HeadlessWindow>();
        auto e = std::make_unique<platform::ScriptedEventSource>();
        // Taken before the move: the shell owns the event source from then on, and the tests only
        // borrow it.
        mEvents = e.get();
        mShell.AttachWindow(std::move(w), std::move(e));
        mShell.SetCounter(&mCounter);
    }

    // Declared before the shell, which holds its address, so it is destroyed after the shell.
    cFakeCounter mCounter;
    cWin32Data mShell;
    platform::ScriptedEventSource* mEvents;
    cScriptedApp mApp;
};

TEST_F(FrameLoopTest, AStallIsCappedAndFalseEndsAfterOneMoreRender)
{
    mCounter.AdvanceMs(700); // before the loop: not part of any step
    float uncapped = 0.0f;
    // Time passing in one frame becomes the step of the next. The 2000 ms of frame 1 reach frame 2
    // as 0.5, the cap, and the 250 ms of frame 2 reach frame 3 in full. Frame 3 returns false and
    // is still rendered, hence "URURUR".
    mApp.onUpdate = [&](int frame) {
        if (frame == 1)
            mCounter.AdvanceMs(2000);
        if (frame == 2) {
            uncapped = mShell.GetFrameStep();
            mCounter.AdvanceMs(250);
        }
        return frame < 3;
    };
    EXPECT_EQ(mShell.Run(&mApp), 0);
    ASSERT_EQ(mApp.steps.size(), 3u);
    EXPECT_FLOAT_EQ(mApp.steps[0], 0.0f);
    EXPECT_FLOAT_EQ(mApp.steps[1], 0.5f);
    EXPECT_FLOAT_EQ(mApp.steps[2], 0.25f);
    // The frame step itself is not capped.
    EXPECT_FLOAT_EQ(uncapped, 2.0f);
    EXPECT_EQ(mApp.log, "URURUR");
    EXPECT_TRUE(mShell.IsStopped());
    EXPECT_TRUE(mShell.IsRunning());
}

TEST_F(FrameLoopTest, TheConversionRemainderIsCarried)
{
    // 1/60 s per frame at 3 MHz: a step no float holds exactly.
    cFakeCounter counter(3000000);
    mShell.SetCounter(&counter);
    const int frames = 10000;
    double sum = 0.0;
    mApp.onUpdate = [&](int frame) {
        sum += mApp.steps.back();
        // 50000 ticks at 3000000 per second are 1/60 s. The first step is zero, so it takes 10001
        // frames to add up 10000 of these.
        counter.AdvanceTicks(50000);
        return frame < frames + 1;
    };
    mShell.Run(&mApp);
    const double elapsed = frames / 60.0;
    // Without the carry the float error of each step would add up to ~9e-6.
    EXPECT_NEAR(sum, elapsed, 1e-8);
    EXPECT_EQ(mApp.steps.size(), static_cast<size_t>(frames + 1));
}

TEST_F(FrameLoopTest, InactiveFramesIdleAndNeverEnterAStep)
{
    struct Listener {
        void OnActivate(bool on)
        {
            // Time passing on the way back in belongs to the next step.
            if (on)
                counter->AdvanceMs(7);
        }
        cFakeCounter* counter;
    } listener{&mCounter};
    mShell.AddListener(MakeMethodFunctor<void(bool)>(&listener, &Listener::OnActivate));

    int waits = 0;
    mEvents->SetWaitHook([&] {
        ++waits;
        mCounter.AdvanceMs(3000);
        // Paint events only wake the loop; the window stays inactive until the third wait brings
        // the activation.
        if (waits == 3)
            mEvents->Push(WindowEvent::Of(EventKind::kActivate, 1));
        else
            mEvents->Push(WindowEvent::Of(EventKind::kPaint));
    });
    mApp.onIdle = [&] {
        EXPECT_EQ(mShell.GetFrameStep(), 0.0f);
        mCounter.AdvanceMs(100); // rendering in the background
    };
    mApp.onUpdate = [&](int frame) {
        if (frame == 1) {
            mCounter.AdvanceMs(10);
            mEvents->Push(WindowEvent::Of(EventKind::kActivate, 0));
        }
        return frame < 2;
    };
    mShell.Run(&mApp);
    EXPECT_EQ(waits, 3);
    EXPECT_EQ(mApp.idles, (std::vector<float>(3, 0.0f)));
    EXPECT_EQ(mApp.log, "URIRIRIRUR");
    ASSERT_EQ(mApp.steps.size(), 2u);
    // The 10 ms before the window went inactive, three waits of 3000 ms and three idle frames of
    // 100 ms are all left out. Only the 7 ms from the listener remain.
    EXPECT_NEAR(mApp.steps[1], 0.007f, 1e-6);
}

TEST_F(FrameLoopTest, QuitMessageEndsTheLoopWithItsCode)
{
    mApp.onUpdate = [&](int frame) {
        // The update goes on returning true, so only the quit message can end the loop. Frame 2 is
        // still rendered before that takes effect.
        if (frame == 2)
            mEvents->PostQuit(7);
        return true;
    };
    EXPECT_EQ(mShell.Run(&mApp), 7);
    EXPECT_EQ(mApp.log, "URUR");
    EXPECT_FALSE(mShell.IsStopped());
}

TEST_F(FrameLoopTest, ClosingTheWindowEndsTheLoop)
{
    mApp.onUpdate = [&](int frame) {
        // The request is handled after frame 1 has rendered, and it destroys the window, which
        // ends the loop with code 0.
        if (frame == 1)
            mEvents->Push(WindowEvent::Of(EventKind::kCloseRequest));
        return true;
    };
    EXPECT_EQ(mShell.Run(&mApp), 0);
    EXPECT_EQ(mApp.log, "UR");
    EXPECT_TRUE(mShell.GetWindow()->IsDestroyed());
}

TEST_F(FrameLoopTest, StopEndsTheLoopAtItsNextTest)
{
    // Stopped before it starts, the loop neither updates nor renders even once.
    mShell.Stop();
    EXPECT_EQ(mShell.Run(&mApp), 0);
    EXPECT_EQ(mApp.log, "");
}

// A worker that runs until it is stopped.
class cSpinThread : public cThread {
public:
    // Stops the thread while this class is still whole; by the time the base destructor runs, Step
    // and the counter it uses are gone.
    ~cSpinThread() override { Stop(); }
    bool Step() override
    {
        steps.fetch_add(1);
        return true;
    }
    std::atomic<int> steps{0};
};

TEST(FrameLoopThread, WorkersAreStoppedAfterTheLoop)
{
    // Covers both ways out. With the quit message already waiting, the loop ends before its first
    // frame and returns 1; otherwise the app ends it after one update and render.
    for (const bool byQuit : {false, true}) {
        cSpinThread worker;
        ASSERT_TRUE(worker.Start());
        cWin32Data shell;
        shell.AttachWindow(std::make_unique<platform::HeadlessWindow>(),
                           std::make_unique<platform::ScriptedEventSource>());
        if (byQuit)
            shell.GetEvents()->PostQuit(1);
        cScriptedApp app;
        app.onUpdate = [](int) { return false; };
        EXPECT_EQ(shell.Run(&app), byQuit ? 1 : 0);
        EXPECT_EQ(app.log, byQuit ? "" : "UR");
        // The worker is still in scope, so its own destructor cannot be what stopped it.
        EXPECT_FALSE(worker.IsRunning()) << byQuit;
    }
}

} // namespace
