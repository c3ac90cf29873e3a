/*
 * Hands out queued events under one lock and keeps a record of those taken. Peek and Take first
 * turn pending termination signals into a close request, and Wait gets the same check through its
 * call to Peek. A waiting caller can be fed by the hook or by a Post from another thread.
 */
#include "platform/window/scripted_event_source.h"

#include "platform/shell/termination.h"

namespace platform {

namespace {

// A headless run closes on a termination signal as a window does.
void QueueTermination(std::deque<WindowEvent>& queue)
{
    // Goes to the front, ahead of scripted events; several signals since the last look make one
    // request.
    if (TakeTerminations())
        queue.push_front(WindowEvent::Of(EventKind::kCloseRequest));
}

} // namespace

bool ScriptedEventSource::Peek(WindowEvent* out)
{
    std::lock_guard<std::mutex> guard(mLock);
    QueueTermination(mQueue);
    if (mQueue.empty())
        return false;
    if (out)
        *out = mQueue.front();
    return true;
}

bool ScriptedEventSource::Take(WindowEvent* out)
{
    std::lock_guard<std::mutex> guard(mLock);
    QueueTermination(mQueue);
    if (mQueue.empty())
        return false;
    // Copied before the move below takes the front element's contents.
    mTaken.push_back(mQueue.front());
    if (out)
        *out = std::move(mQueue.front());
    mQueue.pop_front();
    return true;
}

void ScriptedEventSource::Wait()
{
    ++mWaitCount;
    if (Peek(nullptr))
        return;
    // Runs without mLock held, as a hook that calls Post would otherwise deadlock.
    if (mWaitHook)
        mWaitHook();
    std::unique_lock<std::mutex> guard(mLock);
    if (!mQueue.empty())
        return;
    if (!mBlockWhenEmpty) {
        ++mEmptyWaitCount;
        return;
    }
    mPosted.wait(guard, [this] { return !mQueue.empty(); });
}

bool ScriptedEventSource::Post(const WindowEvent& event)
{
    {
        std::lock_guard<std::mutex> guard(mLock);
        mQueue.push_back(event);
    }
    mPosted.notify_all();
    return true;
}

std::vector<WindowEvent> ScriptedEventSource::Taken() const
{
    std::lock_guard<std::mutex> guard(mLock);
    return mTaken;
}

size_t ScriptedEventSource::Pending() const
{
    std::lock_guard<std::mutex> guard(mLock);
    return mQueue.size();
}

} // namespace platform
