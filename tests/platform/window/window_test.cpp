// The application window: the headless stand-in's placement rules and a real
// SDL window under a display (skipped without one).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/window/headless_window.h"
#include "platform/window/sdl_event_source.h"
#include "platform/window/sdl_window.h"
#include "platform/window/utf16.h"

// Last: Xlib's macros (None, Bool, Status) would meet the names above.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace platform {
namespace {

TEST(HeadlessWindow, StartsHiddenAtOriginAndPlacesByOuterRect)
{
    HeadlessWindow w;
    EXPECT_EQ(w.Title(), "Loading...");
    EXPECT_FALSE(w.IsVisible());
    EXPECT_EQ(w.ClientRectOnDesktop(), Rect::FromSize(0, 0, 100, 100));

    // The outer rectangle is the client grown by the frame of the current style.
    const FrameBorders b = w.Borders();
    EXPECT_EQ(b, (FrameBorders{3, 22, 3, 3}));
    const Rect outer = GrowToOuter(Rect::FromSize(128, 128, 1024, 768), b);
    EXPECT_EQ(outer, (Rect{125, 106, 1155, 899}));
    w.PlaceOuter(outer);
    EXPECT_EQ(w.ClientRectOnDesktop(), Rect::FromSize(128, 128, 1024, 768));
    EXPECT_EQ(w.ClientRect(), Rect::FromSize(0, 0, 1024, 768));
    EXPECT_EQ(w.OuterRect(), outer);

    w.SetStyle(WindowStyle::kPopup);
    EXPECT_EQ(w.Borders(), FrameBorders{});
    EXPECT_EQ(w.OuterRect(), w.ClientRectOnDesktop());
}

TEST(HeadlessWindow, FullScreenModesFocusAndCursor)
{
    HeadlessWindow w;
    const DisplayModeInfo missing{800, 600, 32, 60};
    EXPECT_FALSE(w.SetFullScreen(true, &missing));
    EXPECT_FALSE(w.IsFullScreen());
    const DisplayModeInfo mode{1024, 768, 32, 60};
    EXPECT_TRUE(w.SetFullScreen(true, &mode));
    EXPECT_EQ(w.ClientRect(), Rect::FromSize(0, 0, 1024, 768));

    EXPECT_FALSE(w.HasInputFocus());
    w.SetInputFocus(true);
    EXPECT_TRUE(w.HasInputFocus());
    w.PlaceClient(Rect::FromSize(10, 20, 300, 200));
    w.SetCursorOnDesktop(15, 10);
    int32_t x = 0, y = 0;
    ASSERT_TRUE(w.CursorInClient(&x, &y));
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, -10); // above the client area, as the system reports it

    w.Destroy();
    EXPECT_FALSE(w.HasInputFocus());
    EXPECT_FALSE(w.CursorInClient(&x, &y));
}

TEST(HeadlessWindow, WideTitleAndMonitors)
{
    HeadlessDesktop desk;
    desk.workArea = Rect{0, 0, 1280, 720};
    desk.extraMonitors.push_back(MonitorInfo{9, "right", Rect{1280, 0, 2560, 1024}, {}});
    HeadlessWindow w(WindowDesc{}, desk);
    w.SetTitleWide(u"Copperfen \u00E9");
    EXPECT_EQ(w.Title(), "Copperfen \xC3\xA9");
    EXPECT_EQ(w.WorkArea(), (Rect{0, 0, 1280, 720}));
    const auto monitors = w.Monitors();
    ASSERT_EQ(monitors.size(), 2u);
    EXPECT_EQ(monitors[1].index, 1);
    EXPECT_EQ(monitors[1].name, "right");
}

TEST(Utf16, RoundTripAndMalformedBytes)
{
    EXPECT_EQ(Utf8ToUtf16("A\xC3\xA9\xE2\x82\xAC"), u"A\u00E9\u20AC");
    EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x98\x80"), u"\U0001F600");
    EXPECT_EQ(Utf16ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
    // A cut sequence gives one replacement and the next byte is read afresh.
    EXPECT_EQ(Utf8ToUtf16("\xC3"
                          "A"),
              u"\uFFFD"
              "A");
    EXPECT_EQ(Utf8ToUtf16("\xE2\x82"), u"\uFFFD");
    EXPECT_EQ(Utf8ToUtf16("\xC0\x80"), u"\uFFFD"); // overlong
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
}

bool HasDisplay()
{
    const char* d = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (d && *d) || (w && *w);
}

// Runs the queue until `done` holds or a second has passed.
template <class Pred>
bool PumpUntil(EventSource& events, Pred done)
{
    for (int i = 0; i < 100; ++i) {
        if (done())
            return true;
        WindowEvent e;
        while (events.Take(&e)) {
        }
        SDL_Delay(10);
    }
    return done();
}

TEST(SdlWindow, RealWindowShowsPlacesAndClosesFromOutside)
{
    if (!HasDisplay())
        GTEST_SKIP() << "no display";
    std::string error;
    auto events = SdlEventSource::Create(&error);
    ASSERT_TRUE(events) << error;
    auto window = SdlWindow::Create(WindowDesc{}, &error);
    ASSERT_TRUE(window) << error;
    ASSERT_NE(window->NativeHandle(), nullptr);
    EXPECT_EQ(window->Title(), "Loading...");
    EXPECT_FALSE(window->IsVisible());
    EXPECT_EQ(window->ClientRect(), Rect::FromSize(0, 0, 100, 100));
    EXPECT_TRUE(SDL_GetWindowFlags(window->NativeHandle()) & SDL_WINDOW_OPENGL);

    const Rect desktop = window->DesktopSize();
    EXPECT_GT(desktop.Width(), 0);
    const Rect work = window->WorkArea();
    EXPECT_GE(work.left, desktop.left);
    EXPECT_LE(work.right, desktop.right);
    ASSERT_FALSE(window->Monitors().empty());
    EXPECT_FALSE(window->DisplayModes(0).empty());

    window->Show();
    window->SetTopmost(true);
    EXPECT_TRUE(window->IsVisible());
    window->SetTopmost(false);
    window->SetTitle("Copperfen Manor");
    EXPECT_EQ(window->Title(), "Copperfen Manor");

    const Rect target = Rect::FromSize(40, 30, 320, 240);
    window->PlaceClient(target);
    EXPECT_TRUE(PumpUntil(*events, [&] { return window->ClientRectOnDesktop() == target; }))
        << window->ClientRectOnDesktop().left << "," << window->ClientRectOnDesktop().top;
    EXPECT_EQ(window->ClientRect(), Rect::FromSize(0, 0, 320, 240));
    int32_t cx = 0, cy = 0;
    EXPECT_TRUE(window->CursorInClient(&cx, &cy));

    // A close request from outside the program, as the window manager sends it.
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(window->NativeHandle());
    ASSERT_EQ(SDL_PushEvent(&close), 1);
    WindowEvent e;
    bool closed = false;
    while (!closed && events->Take(&e)) {
        if (e.kind == EventKind::kCloseRequest)
            closed = DefaultHandleEvent(e, *window, *events);
    }
    ASSERT_TRUE(closed);
    EXPECT_TRUE(window->IsDestroyed());
    bool destroyed = false;
    while (events->Take(&e))
        destroyed |= e.kind == EventKind::kDestroyed;
    EXPECT_TRUE(destroyed);
}

// A real window and its queue on an X11 display; `skip` says why there is none.
struct X11Window {
    std::unique_ptr<SdlEventSource> events;
    std::unique_ptr<SdlWindow> window;
    SDL_SysWMinfo info{};
    std::string skip;
};

X11Window OpenX11Window()
{
    X11Window w;
    if (!HasDisplay()) {
        w.skip = "no display";
        return w;
    }
    std::string error;
    w.events = SdlEventSource::Create(&error);
    if (w.events)
        w.window = SdlWindow::Create(WindowDesc{}, &error);
    if (!w.window) {
        ADD_FAILURE() << error;
        w.skip = error;
        return w;
    }
    SDL_VERSION(&w.info.version);
    if (!SDL_GetWindowWMInfo(w.window->NativeHandle(), &w.info) || w.info.subsystem != SDL_SYSWM_X11)
        w.skip = "not an X11 window";
    return w;
}

// Shown, a window is black until its first frame is drawn, whatever lay
// where it opens (here a white desktop), not what the display had there.
TEST(SdlWindow, RealWindowIsBlackBeforeItsFirstFrame)
{
    X11Window w = OpenX11Window();
    if (!w.skip.empty())
        GTEST_SKIP() << w.skip;
    auto& events = w.events;
    auto& window = w.window;
    const SDL_SysWMinfo& info = w.info;
    Display* display = info.info.x11.display;
    const ::Window root = DefaultRootWindow(display);
    XSetWindowBackground(display, root, WhitePixel(display, DefaultScreen(display)));
    XClearWindow(display, root);
    XSync(display, False);

    window->PlaceClient(Rect::FromSize(60, 50, 160, 120));
    window->Show();
    XImage* image = nullptr;
    // Mapped and painted once the server answers the picture of it.
    EXPECT_TRUE(PumpUntil(*events, [&] {
        XSync(display, False);
        if (image)
            XDestroyImage(image);
        image = XGetImage(display, info.info.x11.window, 0, 0, 160, 120, AllPlanes, ZPixmap);
        return image != nullptr;
    }));
    ASSERT_TRUE(image);
    int notBlack = 0;
    for (int y = 0; y < 120; y += 8)
        for (int x = 0; x < 160; x += 8)
            notBlack += (XGetPixel(image, x, y) & 0xFFFFFF) != 0;
    XDestroyImage(image);
    XSetWindowBackground(display, root, BlackPixel(display, DefaultScreen(display)));
    XClearWindow(display, root);
    XSync(display, False);
    EXPECT_EQ(notBlack, 0);
}

// Beside the window the cursor is where the pointer is, not where SDL last
// heard of it: a warp, like movement sent through XTest (xdotool, a remote
// desktop), brings it no raw pointer event. When the window moves and the
// pointer does not (a window manager slides a restored window back in
// while it already has the focus), the cursor stays where it was.
TEST(SdlWindow, RealWindowCursorBesideItFollowsThePointerNotTheWindow)
{
    X11Window w = OpenX11Window();
    if (!w.skip.empty())
        GTEST_SKIP() << w.skip;
    SdlWindow& window = *w.window;
    Display* display = w.info.info.x11.display;
    const ::Window root = DefaultRootWindow(display);
    const auto place = [&](int left, int top) {
        const Rect target = Rect::FromSize(left, top, 160, 120);
        window.PlaceClient(target);
        return PumpUntil(*w.events, [&] { return window.IsVisible() && window.ClientRectOnDesktop() == target; });
    };
    window.Show();
    ASSERT_TRUE(place(60, 50));
    const struct {
        bool movesWindow; // else the pointer moves
        int x, y;         // the client's new corner, or the pointer's place
        int32_t cursorX, cursorY;
    } steps[] = {
        {false, 400, 300, 340, 250},
        {false, 20, 10, -40, -40},
        {true, 200, 150, -40, -40},
        {false, 250, 500, 50, 350},
    };
    for (const auto& step : steps) {
        if (step.movesWindow) {
            ASSERT_TRUE(place(step.x, step.y));
        } else {
            XWarpPointer(display, 0, root, 0, 0, 0, 0, step.x, step.y);
            XSync(display, False);
            WindowEvent e;
            while (w.events->Take(&e)) {
            }
        }
        int32_t cx = 0, cy = 0;
        ASSERT_TRUE(window.CursorInClient(&cx, &cy));
        EXPECT_EQ(cx, step.cursorX) << step.x << "," << step.y;
        EXPECT_EQ(cy, step.cursorY) << step.x << "," << step.y;
    }
}

// Destroyed from outside (xdotool's windowclose does this), the window's
// later requests fail; the program goes on and is asked to close, as by
// the title bar, instead of being ended by Xlib's default error handling.
TEST(SdlWindow, RealWindowDestroyedFromOutsideAsksToClose)
{
    X11Window w = OpenX11Window();
    if (!w.skip.empty())
        GTEST_SKIP() << w.skip;
    auto& events = w.events;
    auto& window = w.window;
    window->Show();
    ASSERT_TRUE(PumpUntil(*events, [&] { return window->IsVisible(); }));

    Display* outside = XOpenDisplay(nullptr);
    ASSERT_NE(outside, nullptr);
    XDestroyWindow(outside, w.info.info.x11.window);
    XCloseDisplay(outside);

    // Idle, the program asks after its window; drawing or placing it fails.
    bool asked = false;
    for (int i = 0; i < 50 && !asked; ++i) {
        events->Wait();
        WindowEvent e;
        while (!asked && events->Take(&e))
            asked = e.kind == EventKind::kCloseRequest;
    }
    EXPECT_TRUE(asked);
    window->SetTitle("gone");
    window->PlaceClient(Rect::FromSize(10, 10, 200, 100));
    // The close course destroys it again: that fails too, and returns.
    EXPECT_TRUE(DefaultHandleEvent(WindowEvent::Of(EventKind::kCloseRequest), *window, *events));
    EXPECT_TRUE(window->IsDestroyed());
}

} // namespace
} // namespace platform
