#pragma once
// The queue of window messages the frame loop pumps.
#include "platform/window/window_event.h"

namespace platform {

class Window;

class EventSource {
public:
    virtual ~EventSource() = default;

    // The first waiting event, left in the queue; false when none waits.
    // `out` may be null to only ask whether one waits.
    virtual bool Peek(WindowEvent* out) = 0;
    // Removes and returns the first waiting event; false when none waits.
    virtual bool Take(WindowEvent* out) = 0;
    // Blocks until an event waits (returns at once when one already does).
    virtual void Wait() = 0;
    // Appends an event after those already waiting. Safe from any thread.
    virtual bool Post(const WindowEvent& event) = 0;

    bool PostQuit(int32_t code) { return Post(WindowEvent::Of(EventKind::kQuit, code)); }
};

// What happens to an event that nobody handled, as the system would do it.
// A close request destroys the window and posts kDestroyed; everything else
// needs nothing. Returns true when it did something.
bool DefaultHandleEvent(const WindowEvent& event, Window& window, EventSource& events);

} // namespace platform
