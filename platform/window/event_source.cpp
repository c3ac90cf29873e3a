/*
 * Destroys a live window on a close request, then queues kDestroyed; a repeated request finds it
 * destroyed and returns false.
 */
#include "platform/window/event_source.h"

#include "platform/window/window.h"

namespace platform {

bool DefaultHandleEvent(const WindowEvent& event, Window& window, EventSource& events)
{
    if (event.kind != EventKind::kCloseRequest || window.IsDestroyed())
        return false;
    window.Destroy();
    events.Post(WindowEvent::Of(EventKind::kDestroyed));
    return true;
}

} // namespace platform
