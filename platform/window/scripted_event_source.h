#pragma once
// An event queue fed by the test: events are handed out in the order they
// were pushed, and an empty queue never blocks unless asked to.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/window/event_source.h"

namespace platform {

class ScriptedEventSource final : public EventSource {
public:
    bool Peek(WindowEvent* out) override;
    bool Take(WindowEvent* out) override;
    // With nothing waiting: runs the wait hook (which may push events or
    // advance a fake clock); when still nothing waits, blocks for a Post from
    // another thread if blocking is on, else returns and counts an empty wait.
    void Wait() override;
    bool Post(const WindowEvent& event) override;

    void Push(const WindowEvent& event) { Post(event); }
    void SetWaitHook(std::function<void()> hook) { mWaitHook = std::move(hook); }
    void SetBlockWhenEmpty(bool block) { mBlockWhenEmpty = block; }

    int32_t WaitCount() const { return mWaitCount; }
    int32_t EmptyWaitCount() const { return mEmptyWaitCount; }
    // Every event taken so far, in order.
    std::vector<WindowEvent> Taken() const;
    size_t Pending() const;

private:
    mutable std::mutex mLock;
    std::condition_variable mPosted;
    std::deque<WindowEvent> mQueue;  // guarded by mLock
    std::vector<WindowEvent> mTaken; // guarded by mLock
    std::function<void()> mWaitHook;
    bool mBlockWhenEmpty = false;
    int32_t mWaitCount = 0;
    int32_t mEmptyWaitCount = 0;
};

} // namespace platform
