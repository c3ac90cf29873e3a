// The event queues: the scripted one the frame-loop tests drive, the SDL one's
// translation, and the default close course.
#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>
#include <thread>

#include "platform/input/key_codes.h"
#include "platform/window/headless_window.h"
#include "platform/window/scripted_event_source.h"
#include "platform/window/sdl_event_source.h"
#include "platform/shell/termination.h"

namespace platform {
namespace {

// Peek accepts null when only the presence of an event matters, and repeated peeks give the same
// event. The last Take fails and is not recorded, so Taken holds two entries.
TEST(ScriptedEventSource, PeekLeavesTakeRemovesInOrder)
{
    ScriptedEventSource events;
    EXPECT_FALSE(events.Peek(nullptr));
    events.Push(WindowEvent::Of(EventKind::kActivate, 0));
    events.PostQuit(7);

    WindowEvent e;
    ASSERT_TRUE(events.Peek(&e));
    EXPECT_EQ(e.kind, EventKind::kActivate);
    ASSERT_TRUE(events.Peek(&e));
    EXPECT_EQ(e.kind, EventKind::kActivate);
    ASSERT_TRUE(events.Take(&e));
    EXPECT_EQ(e.kind, EventKind::kActivate);
    ASSERT_TRUE(events.Take(&e));
    EXPECT_EQ(e.kind, EventKind::kQuit);
    EXPECT_EQ(e.code, 7);
    EXPECT_FALSE(events.Take(&e));
    EXPECT_EQ(events.Taken().size(), 2u);
}

// A wait on an empty queue runs the hook if there is one and otherwise returns. EmptyWaitCount
// rises only for the first wait, which had neither an event nor a hook, while WaitCount counts all
// three.
TEST(ScriptedEventSource, WaitRunsHookAndNeverBlocksByDefault)
{
    ScriptedEventSource events;
    events.Wait(); // nothing waits, no hook: returns
    EXPECT_EQ(events.EmptyWaitCount(), 1);

    int hookRuns = 0;
    events.SetWaitHook([&] {
        ++hookRuns;
        events.Push(WindowEvent::Of(EventKind::kPaint));
    });
    events.Wait();
    EXPECT_EQ(hookRuns, 1);
    EXPECT_EQ(events.Pending(), 1u);
    events.Wait(); // one already waits: the hook is not needed
    EXPECT_EQ(hookRuns, 1);
    EXPECT_EQ(events.WaitCount(), 3);
    EXPECT_EQ(events.EmptyWaitCount(), 1);
}

TEST(ScriptedEventSourceThread, BlockingWaitWakesOnPostFromAnotherThread)
{
    ScriptedEventSource events;
    events.SetBlockWhenEmpty(true);
    // The post may land before or after Wait begins to block. Both orders must let it return, so a
    // wake-up sent early may not be lost.
    std::thread poster([&] { events.PostQuit(3); });
    events.Wait();
    poster.join();
    WindowEvent e;
    ASSERT_TRUE(events.Take(&e));
    EXPECT_EQ(e.code, 3);
}

// Paint is left to the caller, shown by false. The first close request destroys the window and
// queues one destroyed event; the second returns false and queues nothing, so shutdown code that
// acts on that event runs once.
TEST(DefaultHandleEvent, CloseRequestDestroysOnceAndPostsDestroyed)
{
    ScriptedEventSource events;
    HeadlessWindow window;
    EXPECT_FALSE(DefaultHandleEvent(WindowEvent::Of(EventKind::kPaint), window, events));
    EXPECT_TRUE(DefaultHandleEvent(WindowEvent::Of(EventKind::kCloseRequest), window, events));
    EXPECT_TRUE(window.IsDestroyed());
    // A second request (a signal after the title bar) finds no window.
    EXPECT_FALSE(DefaultHandleEvent(WindowEvent::Of(EventKind::kCloseRequest), window, events));
    WindowEvent e;
    ASSERT_TRUE(events.Take(&e));
    EXPECT_EQ(e.kind, EventKind::kDestroyed);
    EXPECT_FALSE(events.Take(&e));
}

class SdlEventSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        mEvents = SdlEventSource::Create(&error);
        ASSERT_TRUE(mEvents) << error;
        // The SDL queue is shared by the whole process, so events left by earlier tests or by
        // start-up are dropped before each test counts its own.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a negative
    // value on error, hence the exact comparison.
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static SDL_Event Window(uint8_t which)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = which;
        return e;
    }
    // Takes one event and marks the test failed if none waits; it still returns a default event,
    // so the caller's checks go on.
    WindowEvent Next()
    {
        WindowEvent e;
        EXPECT_TRUE(mEvents->Take(&e));
        return e;
    }
    std::unique_ptr<SdlEventSource> mEvents;
};

TEST_F(SdlEventSourceTest, TranslatesWhatTheServiceHandles)
{
    Push(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    Push(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    Push(Window(SDL_WINDOWEVENT_CLOSE));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // "A" and a two-byte UTF-8 letter: three bytes in, two UTF-16 units out.
    SDL_strlcpy(text.text.text, "A\xC3\xA9", sizeof text.text.text);
    Push(text);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    // A flipped wheel reports the opposite sign, so -2 has to arrive as 2.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Push(wheel);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_F10;
    Push(key);
    key.key.keysym.scancode = SDL_SCANCODE_F4;
    key.key.keysym.mod = KMOD_LALT;
    Push(key);
    key.key.keysym.scancode = SDL_SCANCODE_KP_ENTER;
    // The same key structure is reused, so Alt is cleared here; otherwise the keypad Enter would
    // still carry it and could count as a system key.
    key.key.keysym.mod = 0;
    Push(key);

    WindowEvent e = Next();
    EXPECT_EQ(e.kind, EventKind::kActivate);
    EXPECT_EQ(e.code, 1);
    e = Next();
    EXPECT_EQ(e.kind, EventKind::kActivate);
    EXPECT_EQ(e.code, 0);
    EXPECT_EQ(Next().kind, EventKind::kCloseRequest);
    e = Next();
    EXPECT_EQ(e.kind, EventKind::kTextInput);
    EXPECT_EQ(e.text, u"A\u00E9");
    e = Next();
    EXPECT_EQ(e.kind, EventKind::kMouseWheel);
    EXPECT_EQ(e.y, 2);
    e = Next();
    EXPECT_EQ(e.keyCode, key::kF10);
    // F10 counts as a system key without Alt, whereas F4 was sent with left Alt held.
    EXPECT_TRUE(e.systemKey);
    e = Next();
    EXPECT_EQ(e.keyCode, 0x3E);
    EXPECT_TRUE(e.systemKey); // Alt+F4
    e = Next();
    EXPECT_EQ(e.keyCode, key::kKeypadEnter);
    EXPECT_FALSE(e.systemKey);
    EXPECT_FALSE(mEvents->Peek(nullptr));
}

// One event comes through SDL and the other through PostQuit, yet they leave in the order they
// were added, so both routes must share one ordering.
TEST_F(SdlEventSourceTest, PostedEventsKeepOrderAndPeekLeavesThem)
{
    Push(Window(SDL_WINDOWEVENT_EXPOSED));
    mEvents->PostQuit(5);
    WindowEvent e;
    ASSERT_TRUE(mEvents->Peek(&e));
    EXPECT_EQ(e.kind, EventKind::kPaint);
    EXPECT_EQ(Next().kind, EventKind::kPaint);
    ASSERT_TRUE(mEvents->Peek(&e));
    EXPECT_EQ(e.kind, EventKind::kQuit);
    mEvents->Wait(); // one waits: returns at once
    e = Next();
    EXPECT_EQ(e.kind, EventKind::kQuit);
    EXPECT_EQ(e.code, 5);
    EXPECT_FALSE(mEvents->Peek(nullptr));
}

TEST_F(SdlEventSourceTest, WaitReturnsOnALatePostAndLeavesTheEvent)
{
    std::thread poster([&] {
        // The delay makes it likely that Wait is already blocking when the post arrives, so this
        // covers waking up and not just finding an event.
        SDL_Delay(50);
        mEvents->PostQuit(9);
    });
    mEvents->Wait();
    poster.join();
    WindowEvent e = Next();
    EXPECT_EQ(e.kind, EventKind::kQuit);
    EXPECT_EQ(e.code, 9);
}

TEST_F(SdlEventSourceTest, TerminationSignalIsACloseRequest)
{
    // raise returns only after the handler has run, so the signal is already noted when Wait
    // starts. Without a handler, SIGTERM would end the test process.
    std::raise(SIGTERM);
    mEvents->Wait();
    EXPECT_EQ(Next().kind, EventKind::kCloseRequest);
}

// A signal that comes before any queue exists (early in the start) is the
// close request of the first queue that looks, once; so for a headless run.
TEST_F(SdlEventSourceTest, ASignalBeforeTheQueueExistsIsItsCloseRequest)
{
    // Handlers must be in place before the first raise, because the default action of all three
    // signals is to end the process.
    WatchTerminationSignals();
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        // The old queue is destroyed and SDL's own queue emptied before the signal, so the request
        // found later can only come from the signal kept while no queue existed.
        mEvents.reset();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        std::raise(signal);
        std::string error;
        mEvents = SdlEventSource::Create(&error);
        ASSERT_TRUE(mEvents) << error;
        mEvents->Wait();
        EXPECT_EQ(Next().kind, EventKind::kCloseRequest) << signal;
        WindowEvent more;
        EXPECT_FALSE(mEvents->Take(&more)) << "one request for one signal: " << signal;
    }
    // The SDL queue from the last round still exists but is not asked for events, so the scripted
    // queue is the first to look and takes the request. Its second Take finds nothing.
    std::raise(SIGHUP);
    ScriptedEventSource headless;
    WindowEvent e;
    ASSERT_TRUE(headless.Take(&e));
    EXPECT_EQ(e.kind, EventKind::kCloseRequest);
    EXPECT_FALSE(headless.Take(&e));
}

} // namespace
} // namespace platform
