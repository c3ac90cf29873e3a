#include "platform/window/x11_lost_window.h"

#include "platform/window/x11_handles.h"

#include <atomic>
#include <mutex>

namespace platform {

namespace {

// Written on the main thread; the handler reads them on whichever thread
// met the error (it may make no request itself).
std::atomic<::Display*> gDisplay{nullptr};
std::atomic<::Window> gWatched{0};
// A lost window stays lost: the program's own destroy of it fails too.
std::atomic<::Window> gLost{0};
std::atomic<bool> gLostUntaken{false};
// A window of no known id missing: SDL asks about the parents the window
// manager gave the watched window, and when that one went, theirs went too.
std::atomic<bool> gCheckWatched{false};
std::atomic<XErrorHandler> gPrevious{nullptr};

// The errors of a request on a window that no longer exists: the core
// ones, and the extensions' own (GLX's bad drawable, for one) that name it.
bool IsMissingWindowError(const XErrorEvent& e)
{
    return e.error_code == BadWindow || e.error_code == BadDrawable || e.error_code >= 128;
}

int OnXError(::Display* display, XErrorEvent* e)
{
    const ::Window watched = gWatched.load();
    const ::Window lost = gLost.load();
    if (e && IsMissingWindowError(*e) && e->resourceid != 0 && (e->resourceid == watched || e->resourceid == lost)) {
        if (e->resourceid != lost) {
            gLost.store(e->resourceid);
            gLostUntaken.store(true);
        }
        return 0;
    }
    if (e && e->error_code == BadWindow && watched != 0) {
        gCheckWatched.store(true);
        return 0;
    }
    const XErrorHandler previous = gPrevious.load();
    return previous ? previous(display, e) : 0;
}

} // namespace

void HandleLostWindowErrors()
{
    static std::once_flag gOnce;
    std::call_once(gOnce, [] { gPrevious.store(XSetErrorHandler(&OnXError)); });
}

void WatchForLostWindow(SDL_Window* window)
{
    ::Display* display = nullptr;
    ::Window xwindow = 0;
    if (!X11HandlesOf(window, &display, &xwindow))
        return;
    gDisplay.store(display);
    gWatched.store(xwindow);
}

void DestroyWatchedWindow(SDL_Window* window)
{
    if (!window)
        return;
    ::Display* display = nullptr;
    ::Window expected = 0;
    if (!X11HandlesOf(window, &display, &expected)) {
        SDL_DestroyWindow(window);
        return;
    }
    CheckWatchedWindow();
    const bool lost = expected == gLost.load();
    if (lost) {
        // SDL hides a window before it destroys it and waits for the
        // display to say it is unmapped, which it never says of a window
        // that is gone: it is said here.
        XEvent unmapped{};
        unmapped.xunmap.type = UnmapNotify;
        unmapped.xunmap.display = display;
        unmapped.xunmap.event = expected;
        unmapped.xunmap.window = expected;
        XPutBackEvent(display, &unmapped);
    }
    // Its destroy fails too, as may requests of SDL's made before; their
    // errors come to the handler above, however late.
    SDL_DestroyWindow(window);
    if (gWatched.compare_exchange_strong(expected, 0))
        gDisplay.store(nullptr);
}

bool TakeLostWindow()
{
    if (gCheckWatched.exchange(false))
        CheckWatchedWindow();
    return gLostUntaken.exchange(false);
}

void CheckWatchedWindow()
{
    ::Display* display = gDisplay.load();
    const ::Window watched = gWatched.load();
    if (!display || watched == 0 || watched == gLost.load())
        return;
    // Fails through the handler above when the window is gone.
    XWindowAttributes attributes;
    XGetWindowAttributes(display, watched, &attributes);
}

} // namespace platform
