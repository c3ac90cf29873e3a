/*
 * Drives the application service over a headless window and a scripted event queue, then reads
 * back what the window was told. Events reach the service in two ways: passed straight to
 * HandleMessage, or pushed on the queue and taken by Run. The geometry tests compare the outer
 * rectangle, frame included, with the client size asked for. The close tests follow a request
 * either to the close handler or through the destroyed and quit events that stop the loop.
 */
#include "basic/source/win32/win32_data.h"

#include <gtest/gtest.h>

#include "basic/source/win32/app_interface.h"
#include "platform/bundle/platform_bundle.h"
#include "platform/input/key_codes.h"
#include "platform/window/headless_window.h"
#include "platform/window/scripted_event_source.h"

namespace {

using platform::EventKind;
using platform::WindowEvent;

// An application service over a headless window and a scripted queue.
struct Shell {
    explicit Shell(const platform::HeadlessDesktop& desktop = platform::HeadlessDesktop{})
    {
        auto w = std::make_unique<platform::HeadlessWindow>(platform::WindowDesc{}, desktop);
        auto e = std::make_unique<platform::ScriptedEventSource>();
        // Both plain pointers are taken before the moves; they stay usable as long as the service
        // keeps the window and the event source.
        window = w.get();
        events = e.get();
        app.AttachWindow(std::move(w), std::move(e));
    }
    cWin32Data app;
    platform::HeadlessWindow* window;
    platform::ScriptedEventSource* events;
};

TEST(Win32Data, FitToWorkAreaShrinksTheWorkedExample)
{
    platform::HeadlessDesktop desktop;
    desktop.desktop = platform::Rect{0, 0, 1380, 800};
    // 1280 by 720 with a panel on the left and at the top.
    desktop.workArea = platform::Rect{100, 50, 1380, 770};
    Shell shell(desktop);
    shell.app.SetMode(0, 0, 1024, 768, false);
    // The frame of 3, 22, 3 and 3 makes the outer size 1030 by 793. That is taller than the 720 of
    // the work area, so the window is shrunk and the result is true.
    EXPECT_TRUE(shell.app.FitToWorkArea());
    // 1280 x 0.9f = 1151 (in double), 1151 / (4/3) = 863 > 720, so the height
    // is 720 x 0.9f = 647 and the width 862, centred at (209, 36).
    EXPECT_EQ(shell.window->OuterRect(), (platform::Rect{100 + 209, 50 + 36, 100 + 209 + 862, 50 + 36 + 647}));
    EXPECT_TRUE(shell.window->IsVisible());
    EXPECT_FALSE(shell.window->IsTopmost());
    // The asked-for rectangle stays as it was.
    EXPECT_EQ(shell.app.GetWindowRect(), (platform::Rect{0, 0, 1024, 768}));
}

TEST(Win32Data, FitToWorkAreaCentresAWindowThatFits)
{
    platform::HeadlessDesktop desktop;
    desktop.desktop = platform::Rect{0, 0, 1920, 1080};
    desktop.workArea = platform::Rect{0, 40, 1920, 1080};
    desktop.framedBorders = platform::FrameBorders{2, 30, 2, 2};
    Shell shell(desktop);
    shell.app.SetMode(0, 0, 1024, 768, false);
    // False means that no shrinking was needed: 1028 by 800 fits into 1920 by 1040. The window is
    // only moved, to x = (1920 - 1028) / 2 = 446 and y = 40 + (1040 - 800) / 2 = 160.
    EXPECT_FALSE(shell.app.FitToWorkArea());
    const int w = 1024 + 4, h = 768 + 32;
    const int x = (1920 - w) / 2, y = 40 + (1040 - h) / 2;
    EXPECT_EQ(shell.window->OuterRect(), (platform::Rect{x, y, x + w, y + h}));
}

TEST(Win32Data, SetModeCentresTheClientAreaOnTheScreen)
{
    Shell shell; // 1280 by 1024, frame 3, 22, 3, 3
    EXPECT_TRUE(shell.app.SetMode(5, 6, 1024, 768, false));
    // The stored rectangle keeps the position asked for, 5 + 1024 = 1029 and 6 + 768 = 774,
    // although the window itself is centred elsewhere.
    EXPECT_EQ(shell.app.GetWindowRect(), (platform::Rect{5, 6, 1029, 774}));
    EXPECT_FALSE(shell.app.IsFullScreen());
    EXPECT_EQ(shell.window->Style(), platform::WindowStyle::kFramed);
    // The outer corner sits where the centred client corner would.
    EXPECT_EQ(shell.window->OuterRect(), (platform::Rect{128, 128, 128 + 1030, 128 + 793}));
    EXPECT_TRUE(shell.window->IsVisible());

    // Full screen swaps the framed style for a popup that stays on top.
    EXPECT_TRUE(shell.app.SetMode(0, 0, 800, 600, true));
    EXPECT_TRUE(shell.app.IsFullScreen());
    EXPECT_EQ(shell.window->Style(), platform::WindowStyle::kPopup);
    EXPECT_TRUE(shell.window->IsTopmost());
}

// Notes the order of calls, so a test can tell a missing call from a doubled one. OnActivate also
// serves as a close handler, since both take one bool. Functors are made from the recorder's
// address, so it must stay in place while they are in use.
struct Recorder {
    void OnActivate(bool active) { calls.push_back(active); }
    void OnOther(bool active) { others.push_back(active); }
    std::vector<bool> calls;
    std::vector<bool> others;
};

WindowEvent Activate(bool on)
{
    return WindowEvent::Of(EventKind::kActivate, on ? 1 : 0);
}

// Runs the loop over the queued events; every frame ends it.
class cStopAtOnce : public cAppInterface {
public:
    // The false result ends the loop, so a test gets control back after its queued events.
    bool Update(float) override { return false; }
    void Idle(float) override {}
    void Render() override {}
};

TEST(Win32Data, ListenersHearActivationOnlyWhileRunning)
{
    Shell shell;
    Recorder r;
    shell.app.AddListener(MakeMethodFunctor<void(bool)>(&r, &Recorder::OnActivate));
    // Before the frame loop the flag follows, but nobody is told.
    shell.app.HandleMessage(Activate(false));
    EXPECT_FALSE(shell.app.IsActive());
    shell.app.HandleMessage(Activate(true));
    EXPECT_TRUE(r.calls.empty());

    // Of the five states only the second and the fourth are changes. The first repeats the active
    // state the loop starts with, and the third and fifth repeat the one before them.
    for (const WindowEvent& e : {Activate(true), Activate(false), Activate(false), Activate(true), Activate(true)})
        shell.events->Push(e);
    shell.events->Push(WindowEvent::Of(EventKind::kQuit, 0));
    cStopAtOnce app;
    shell.app.Run(&app);
    // The loop starts active; repeated states are ignored.
    EXPECT_EQ(r.calls, (std::vector<bool>{false, true}));
}

TEST(Win32Data, EqualListenersAreListedOnceAndRemovedFirstFirst)
{
    Shell shell;
    Recorder a, b;
    // Separate functor objects with the same target and function are equal.
    shell.app.AddListener(MakeMethodFunctor<void(bool)>(&a, &Recorder::OnActivate));
    // The repeat is dropped, which the single entry in a.calls shows later. The same function on
    // b, or another function on a, counts as a different listener.
    shell.app.AddListener(MakeMethodFunctor<void(bool)>(&a, &Recorder::OnActivate));
    shell.app.AddListener(MakeMethodFunctor<void(bool)>(&a, &Recorder::OnOther));
    shell.app.AddListener(MakeMethodFunctor<void(bool)>(&b, &Recorder::OnActivate));
    // Empty functors are accepted and must do no harm when the listeners are called.
    shell.app.AddListener(cFunctorRef());
    shell.app.AddListener(cFunctorRef());

    shell.events->Push(Activate(false));
    shell.events->Push(WindowEvent::Of(EventKind::kQuit, 0));
    cStopAtOnce app;
    shell.app.Run(&app);
    EXPECT_EQ(a.calls, (std::vector<bool>{false}));
    EXPECT_EQ(a.others, (std::vector<bool>{false}));
    EXPECT_EQ(b.calls, (std::vector<bool>{false}));

    // A fresh functor is enough to remove a listener, because the match is by target and function
    // and not by object. OnOther on the same target stays registered.
    shell.app.RemoveListener(MakeMethodFunctor<void(bool)>(&a, &Recorder::OnActivate));
    shell.app.RemoveListener(cFunctorRef());
    // Listeners are still told after Run has returned, so a direct message shows who is left.
    shell.app.HandleMessage(Activate(true));
    EXPECT_EQ(a.calls, (std::vector<bool>{false}));
    EXPECT_EQ(a.others, (std::vector<bool>{false, true}));
    EXPECT_EQ(b.calls, (std::vector<bool>{false, true}));
}

TEST(Win32Data, CloseRequestTakesTheDefaultCourseWithoutAHandler)
{
    Shell shell;
    // The request only destroys the window. Stopping waits until the destroyed event is taken from
    // the queue and handled, which is why IsStopped is still false in between.
    shell.app.HandleMessage(WindowEvent::Of(EventKind::kCloseRequest));
    EXPECT_TRUE(shell.window->IsDestroyed());
    // The destroyed message that follows stops the loop and posts the quit.
    WindowEvent next;
    ASSERT_TRUE(shell.events->Take(&next));
    EXPECT_EQ(next.kind, EventKind::kDestroyed);
    EXPECT_FALSE(shell.app.IsStopped());
    shell.app.HandleMessage(next);
    EXPECT_TRUE(shell.app.IsStopped());
    ASSERT_TRUE(shell.events->Take(&next));
    EXPECT_EQ(next.kind, EventKind::kQuit);
    EXPECT_EQ(next.code, 0);
}

TEST(Win32Data, CloseRequestGoesToTheCloseHandler)
{
    Shell shell;
    Recorder r;
    shell.app.SetCloseHandler(MakeMethodFunctor<void(bool)>(&r, &Recorder::OnActivate));
    shell.app.HandleMessage(WindowEvent::Of(EventKind::kCloseRequest));
    // The handler gets false for a request from the window and true for one made through
    // RequestClose. In both cases it replaces the default course, so nothing is destroyed, queued
    // or stopped.
    EXPECT_EQ(r.calls, (std::vector<bool>{false}));
    EXPECT_FALSE(shell.window->IsDestroyed());
    EXPECT_EQ(shell.events->Pending(), 0u);

    EXPECT_TRUE(shell.app.RequestClose());
    EXPECT_EQ(r.calls, (std::vector<bool>{false, true}));
    EXPECT_FALSE(shell.app.IsStopped());

    // An empty functor removes the handler, and RequestClose then stops the loop itself.
    shell.app.SetCloseHandler(cFunctorRef());
    EXPECT_TRUE(shell.app.RequestClose());
    EXPECT_TRUE(shell.app.IsStopped());
}

WindowEvent SystemKey(uint8_t key)
{
    WindowEvent e = WindowEvent::Of(EventKind::kKeyDown);
    e.keyCode = key;
    e.systemKey = true;
    return e;
}

TEST(Win32Data, SystemKeysF10AndAltAreSwallowedAltF4Closes)
{
    Shell shell;
    // With no handler set, a key that led to closing would destroy the window or leave an event in
    // the queue, so both are checked.
    for (const uint8_t key :
         {platform::key::kF10, platform::key::kLeftAlt, platform::key::kRightAlt, platform::key::kEnter})
        shell.app.HandleMessage(SystemKey(key));
    EXPECT_FALSE(shell.window->IsDestroyed());
    EXPECT_EQ(shell.events->Pending(), 0u);

    // Alt+F4 takes the course of the system close command.
    Recorder r;
    shell.app.SetCloseHandler(MakeMethodFunctor<void(bool)>(&r, &Recorder::OnActivate));
    shell.app.HandleMessage(SystemKey(0x3E));
    EXPECT_EQ(r.calls, (std::vector<bool>{false}));
    // The handler is removed first, so that a close would now really destroy the window. The held
    // key must not do that; the fresh press after it must.
    shell.app.SetCloseHandler(cFunctorRef());
    WindowEvent held = SystemKey(0x3E);
    held.repeat = true;
    shell.app.HandleMessage(held);
    EXPECT_FALSE(shell.window->IsDestroyed());
    shell.app.HandleMessage(SystemKey(0x3E));
    EXPECT_TRUE(shell.window->IsDestroyed());
}

TEST(Win32Data, ServiceNameAndTitle)
{
    Shell shell;
    EXPECT_STREQ(shell.app.GetName(), "cWin32Data");
    // The window shows this text before the first SetTitle call.
    EXPECT_EQ(shell.window->Title(), "Loading...");
    shell.app.SetTitle("Caf\xC3\xA9");
    EXPECT_EQ(shell.window->Title(), "Caf\xC3\xA9");
}

TEST(Win32Data, CreateMainWindowKeepsTheStartRecord)
{
    // The variables only lend distinct addresses to stand for handles; their values play no part.
    int module = 0, parent = 0;
    const struct {
        void* instance;
        int32_t showCommand;
        const char* commandLine;
        void* parentWindow;
    } cases[] = {
        {nullptr, 0, "", nullptr},
        {&module, 1, "-location hall", nullptr},
        {&module, 7, "-headless -w 800", &parent},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commandLine);
        cWin32Data app;
        // The platform is set before CreateMainWindow, so the window it makes is a headless one.
        app.SetPlatform(platform::CreateHeadlessPlatform());
        cStartupInfo startup;
        startup.instance = c.instance;
        startup.showCommand = c.showCommand;
        startup.commandLine = c.commandLine;
        startup.parentWindow = c.parentWindow;
        ASSERT_TRUE(app.CreateMainWindow(startup, "cf_startup_record", false));
        EXPECT_EQ(app.GetModuleInstance(), c.instance);
        EXPECT_EQ(app.GetShowCommand(), c.showCommand);
        EXPECT_EQ(app.GetCommandLine(), c.commandLine);
        EXPECT_EQ(app.GetParentWindow(), c.parentWindow);
        // Kept, not applied: the window is top-level either way.
        ASSERT_NE(app.GetWindow(), nullptr);
        // The check for null comes first, because two null windows would also compare equal.
        EXPECT_EQ(app.GetTopLevelWindow(), app.GetWindow());
    }
}

} // namespace
