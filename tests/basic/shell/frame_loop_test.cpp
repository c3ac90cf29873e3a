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
class cScriptedApp : public cAppInterface
{
public:
    bool Update(float seconds) override
    {
        steps.push_back(seconds);
        log.push_back('U');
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

    std::function<bool(int)> onUpdate;  // frame number from 1
    std::function<void()> onIdle;
    std::vector<float> steps;
    std::vector<float> idles;
    std::string log;
};

class FrameLoopTest : public ::testing::Test
{
protected:
    FrameLoopTest() : m_counter(1000000)
    {
        auto w = std::make_unique<platform::HeadlessWindow>();
        auto e = std::make_unique<platform::ScriptedEventSource>();
        m_events = e.get();
        m_shell.AttachWindow(std::move(w), std::move(e));
        m_shell.SetCounter(&m_counter);
    }

    cFakeCounter m_counter;
    cWin32Data m_shell;
    platform::ScriptedEventSource* m_events;
    cScriptedApp m_app;
};

TEST_F(FrameLoopTest, AStallIsCappedAndFalseEndsAfterOneMoreRender)
{
    m_counter.AdvanceMs(700);  // before the loop: not part of any step
    float uncapped = 0.0f;
    m_app.onUpdate = [&](int frame) {
        if (frame == 1)
            m_counter.AdvanceMs(2000);
        if (frame == 2) {
            uncapped = m_shell.GetFrameStep();
            m_counter.AdvanceMs(250);
        }
        return frame < 3;
    };
    EXPECT_EQ(m_shell.Run(&m_app), 0);
    ASSERT_EQ(m_app.steps.size(), 3u);
    EXPECT_FLOAT_EQ(m_app.steps[0], 0.0f);
    EXPECT_FLOAT_EQ(m_app.steps[1], 0.5f);
    EXPECT_FLOAT_EQ(m_app.steps[2], 0.25f);
    // The frame step itself is not capped.
    EXPECT_FLOAT_EQ(uncapped, 2.0f);
    EXPECT_EQ(m_app.log, "URURUR");
    EXPECT_TRUE(m_shell.IsStopped());
    EXPECT_TRUE(m_shell.IsRunning());
}

TEST_F(FrameLoopTest, TheConversionRemainderIsCarried)
{
    // 1/60 s per frame at 3 MHz: a step no float holds exactly.
    cFakeCounter counter(3000000);
    m_shell.SetCounter(&counter);
    const int frames = 10000;
    double sum = 0.0;
    m_app.onUpdate = [&](int frame) {
        sum += m_app.steps.back();
        counter.AdvanceTicks(50000);
        return frame < frames + 1;
    };
    m_shell.Run(&m_app);
    const double elapsed = frames / 60.0;
    // Without the carry the float error of each step would add up to ~9e-6.
    EXPECT_NEAR(sum, elapsed, 1e-8);
    EXPECT_EQ(m_app.steps.size(), static_cast<size_t>(frames + 1));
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
    } listener{&m_counter};
    m_shell.AddListener(MakeMethodFunctor<void(bool)>(&listener, &Listener::OnActivate));

    int waits = 0;
    m_events->SetWaitHook([&] {
        ++waits;
        m_counter.AdvanceMs(3000);
        if (waits == 3)
            m_events->Push(WindowEvent::Of(EventKind::kActivate, 1));
        else
            m_events->Push(WindowEvent::Of(EventKind::kPaint));
    });
    m_app.onIdle = [&] {
        EXPECT_EQ(m_shell.GetFrameStep(), 0.0f);
        m_counter.AdvanceMs(100);  // rendering in the background
    };
    m_app.onUpdate = [&](int frame) {
        if (frame == 1) {
            m_counter.AdvanceMs(10);
            m_events->Push(WindowEvent::Of(EventKind::kActivate, 0));
        }
        return frame < 2;
    };
    m_shell.Run(&m_app);
    EXPECT_EQ(waits, 3);
    EXPECT_EQ(m_app.idles, (std::vector<float>(3, 0.0f)));
    EXPECT_EQ(m_app.log, "URIRIRIRUR");
    ASSERT_EQ(m_app.steps.size(), 2u);
    EXPECT_NEAR(m_app.steps[1], 0.007f, 1e-6);
}

TEST_F(FrameLoopTest, QuitMessageEndsTheLoopWithItsCode)
{
    m_app.onUpdate = [&](int frame) {
        if (frame == 2)
            m_events->PostQuit(7);
        return true;
    };
    EXPECT_EQ(m_shell.Run(&m_app), 7);
    EXPECT_EQ(m_app.log, "URUR");
    EXPECT_FALSE(m_shell.IsStopped());
}

TEST_F(FrameLoopTest, ClosingTheWindowEndsTheLoop)
{
    m_app.onUpdate = [&](int frame) {
        if (frame == 1)
            m_events->Push(WindowEvent::Of(EventKind::kCloseRequest));
        return true;
    };
    EXPECT_EQ(m_shell.Run(&m_app), 0);
    EXPECT_EQ(m_app.log, "UR");
    EXPECT_TRUE(m_shell.GetWindow()->IsDestroyed());
}

TEST_F(FrameLoopTest, StopEndsTheLoopAtItsNextTest)
{
    m_shell.Stop();
    EXPECT_EQ(m_shell.Run(&m_app), 0);
    EXPECT_EQ(m_app.log, "");
}

// A worker that runs until it is stopped.
class cSpinThread : public cThread
{
public:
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
        EXPECT_FALSE(worker.IsRunning()) << byQuit;
    }
}

} // namespace
