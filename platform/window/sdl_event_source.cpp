/*
 * Presents SDL's event queue as the window event queue. Peek and Take both go through Front, which
 * pumps SDL, adds a quit for a signal or a lost window, and translates the first waiting event.
 * Posted WindowEvents are kept in mPosted while an SDL marker event holds their place among the
 * input, so both kinds come out in one order. A source holds a reference on SDL's events subsystem
 * from Create until its destructor.
 */
#include "platform/window/sdl_event_source.h"

#include <SDL.h>

#include "platform/input/key_codes.h"
#include "platform/shell/termination.h"
#include "platform/window/sdl_lifetime.h"
#include "platform/window/utf16.h"
#include "platform/window/x11_lost_window.h"

namespace platform {

namespace {

// SDL numbers the middle button 2 and the right one 3; here right comes before middle, and
// whatever is not listed, X2 included, becomes 4.
uint8_t ButtonIndex(uint8_t sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    default: return 4;
    }
}

WindowEvent TranslateWindowEvent(const SDL_WindowEvent& w)
{
    switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: return WindowEvent::Of(EventKind::kActivate, 1);
    case SDL_WINDOWEVENT_FOCUS_LOST: return WindowEvent::Of(EventKind::kActivate, 0);
    case SDL_WINDOWEVENT_CLOSE: return WindowEvent::Of(EventKind::kCloseRequest);
    case SDL_WINDOWEVENT_EXPOSED: return WindowEvent::Of(EventKind::kPaint);
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        // For a move, x and y carry the new position; for a resize, the new width and height.
        WindowEvent e = WindowEvent::Of(w.event == SDL_WINDOWEVENT_MOVED ? EventKind::kMoved : EventKind::kResized);
        e.x = w.data1;
        e.y = w.data2;
        return e;
    }
    default: return WindowEvent::Of(EventKind::kOther, SDL_WINDOWEVENT);
    }
}

} // namespace

std::unique_ptr<SdlEventSource> SdlEventSource::Create(std::string* error)
{
    // A close request goes through the application's own course, never
    // straight to a quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    std::string why;
    if (!InitSdlSubsystems(SDL_INIT_EVENTS, &why)) {
        if (error)
            *error = "SDL events: " + why;
        return nullptr;
    }
    // From here the destructor releases the subsystem, so a later failure only has to reset self.
    std::unique_ptr<SdlEventSource> self(new SdlEventSource);
    self->mPostedType = SDL_RegisterEvents(1);
    if (self->mPostedType == static_cast<uint32_t>(-1)) {
        if (error)
            *error = "SDL events: no user event type left";
        self.reset(); // quits events again
        return nullptr;
    }
    return self;
}

SdlEventSource::~SdlEventSource()
{
    // Markers of posts nobody took would name entries that no longer exist.
    if (mPostedType != static_cast<uint32_t>(-1))
        SDL_FlushEvent(mPostedType);
    QuitSdlSubsystems(SDL_INIT_EVENTS);
}

bool SdlEventSource::Peek(WindowEvent* out)
{
    return Front(out, false);
}

bool SdlEventSource::Take(WindowEvent* out)
{
    return Front(out, true);
}

void SdlEventSource::Wait()
{
    // The timeout only guards against a wake-up SDL misses; an event ends the
    // wait at once.
    while (!Peek(nullptr)) {
        // Given null, SDL leaves the event in its queue for the next Peek. The timeout also gives
        // Front's signal and lost-window checks a regular turn.
        SDL_WaitEventTimeout(nullptr, 100);
        CheckWatchedWindow();
    }
}

bool SdlEventSource::Post(const WindowEvent& event)
{
    // Held over both the push and the append: a reader that meets the marker early waits in
    // Translate until its entry exists, and concurrent posts keep markers and entries in the same
    // order.
    std::lock_guard<std::mutex> guard(mPostedLock);
    SDL_Event marker{};
    marker.type = mPostedType;
    if (SDL_PushEvent(&marker) != 1)
        return false;
    // Stored only after the marker is accepted, so a refused push leaves no entry without one.
    mPosted.push_back(event);
    return true;
}

bool SdlEventSource::Front(WindowEvent* out, bool remove)
{
    SDL_PumpEvents();
    // A signal, or the window destroyed from outside: either closes the
    // program as the title bar does.
    const bool terminated = TakeTerminations();
    // The signals were taken before this test, so a lost window does not short-circuit past them
    // and leave a second quit for later.
    if (TakeLostWindow() || terminated) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
    SDL_Event e;
    for (;;) {
        if (SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1)
            return false;
        // SDL's own end-of-poll mark is not an event for callers. It is removed even on a Peek, as
        // it would otherwise hide what waits behind it.
        if (e.type != SDL_POLLSENTINEL)
            break;
        SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_POLLSENTINEL, SDL_POLLSENTINEL);
    }
    if (out || remove) {
        // Take translates even when out is null, because Translate is what pops the mPosted entry
        // belonging to the marker removed below.
        WindowEvent translated = Translate(e, remove);
        if (out)
            *out = std::move(translated);
    }
    // Fetching by type removes the first event of that type, which is the one just peeked at the
    // front.
    if (remove)
        SDL_PeepEvents(&e, 1, SDL_GETEVENT, e.type, e.type);
    return true;
}

WindowEvent SdlEventSource::Translate(const SDL_Event& e, bool remove)
{
    if (e.type == mPostedType) {
        std::lock_guard<std::mutex> guard(mPostedLock);
        if (mPosted.empty())
            return WindowEvent::Of(EventKind::kOther, static_cast<int32_t>(e.type));
        WindowEvent posted = mPosted.front();
        if (remove)
            mPosted.pop_front();
        return posted;
    }
    switch (e.type) {
    case SDL_QUIT: // a signal, the session ending, the window lost: ask to close like the title bar does
        return WindowEvent::Of(EventKind::kCloseRequest);
    case SDL_WINDOWEVENT: return TranslateWindowEvent(e.window);
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        WindowEvent k = WindowEvent::Of(e.type == SDL_KEYDOWN ? EventKind::kKeyDown : EventKind::kKeyUp);
        k.scancode = e.key.keysym.scancode;
        k.keyCode = KeyCodeFromScancode(k.scancode);
        // Close to what Windows sends as WM_SYSKEYDOWN: a key pressed with Alt, Alt itself, or
        // F10.
        k.systemKey = (e.key.keysym.mod & KMOD_ALT) != 0 || k.keyCode == key::kF10 || k.keyCode == key::kLeftAlt ||
                      k.keyCode == key::kRightAlt;
        k.repeat = e.key.repeat != 0;
        return k;
    }
    case SDL_TEXTINPUT: {
        WindowEvent t = WindowEvent::Of(EventKind::kTextInput);
        t.text = Utf8ToUtf16(e.text.text);
        return t;
    }
    case SDL_MOUSEWHEEL: {
        WindowEvent w = WindowEvent::Of(EventKind::kMouseWheel);
        // Flipped (natural) scrolling reports opposite signs; a flipped y of -1 becomes 1 here.
        const int sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
        w.x = e.wheel.x * sign;
        w.y = e.wheel.y * sign;
        return w;
    }
    case SDL_MOUSEMOTION: {
        WindowEvent m = WindowEvent::Of(EventKind::kMouseMotion);
        m.x = e.motion.x;
        m.y = e.motion.y;
        return m;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        WindowEvent b =
            WindowEvent::Of(e.type == SDL_MOUSEBUTTONDOWN ? EventKind::kMouseButtonDown : EventKind::kMouseButtonUp);
        b.button = ButtonIndex(e.button.button);
        b.x = e.button.x;
        b.y = e.button.y;
        return b;
    }
    // Unknown events are still handed out, so that Take can clear them from the front of the
    // queue.
    default: return WindowEvent::Of(EventKind::kOther, static_cast<int32_t>(e.type));
    }
}

} // namespace platform
