#pragma once
// Effects that loader threads ask of the main thread: run at once when
// asked on the main thread, else queued until the main thread runs them.

#include "basic/source/critical_section.h"

#include <functional>
#include <thread>
#include <vector>

class cMainThreadQueue {
public:
    // The thread that makes the queue is the main one.
    cMainThreadQueue() = default;

    void Run(std::function<void()> effect);
    // Runs what other threads queued, in their order.
    void RunQueued();
    bool IsMainThread() const { return std::this_thread::get_id() == mMainThread; }

private:
    std::thread::id mMainThread = std::this_thread::get_id();
    cCriticalSection mLock; // guards mQueued
    std::vector<std::function<void()>> mQueued;
};
