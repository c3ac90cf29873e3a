/*
 * Keeps device input from whoever reads the queue: both reading calls first take the unwanted
 * events off the front of the wrapped source, so the event then seen or taken is one that passes.
 */
#include "sources/replay/replay_event_filter.h"

using platform::EventKind;
using platform::WindowEvent;

bool cReplayEventFilter::IsDropped(const WindowEvent& event)
{
    switch (event.kind) {
    case EventKind::kKeyDown:
    case EventKind::kKeyUp:
    case EventKind::kTextInput:
    case EventKind::kMouseWheel:
    case EventKind::kMouseMotion:
    case EventKind::kMouseButtonDown:
    case EventKind::kMouseButtonUp: return true;
    // Only an activation with code 0 is dropped; one with another code passes.
    case EventKind::kActivate: return event.code == 0;
    default: return false;
    }
}

void cReplayEventFilter::DropLeading()
{
    WindowEvent event;
    while (mInner && mInner->Peek(&event) && IsDropped(event))
        mInner->Take(&event);
}

bool cReplayEventFilter::Peek(WindowEvent* out)
{
    DropLeading();
    return mInner && mInner->Peek(out);
}

bool cReplayEventFilter::Take(WindowEvent* out)
{
    // Filters again, so a Take without a Peek before it cannot return a dropped event.
    DropLeading();
    return mInner && mInner->Take(out);
}

void cReplayEventFilter::Wait()
{
    if (mInner)
        mInner->Wait();
}
