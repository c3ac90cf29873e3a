#pragma once

#include <atomic>
#include <thread>

// Base of every worker thread: Step runs repeatedly until it returns false
// or a stop is requested, then OnFinish runs (and may delete the object).
// Every thread object is in one process-wide list so the frame loop can stop
// them all at its end.
//
// A derived class calls Stop() in its own destructor: once that destructor
// has begun, Step must no longer run.
class cThread {
public:
    cThread();
    cThread(const cThread&) = delete;
    cThread& operator=(const cThread&) = delete;

    virtual void OnFinish() {}
    // Leaves the list, then stops. Called on the thread itself (from
    // OnFinish) it detaches instead of waiting for itself.
    virtual ~cThread();
    virtual bool Step() = 0;

    // Starts the thread unless it runs or a handle is still held.
    bool Start();
    // Requests the stop; from another thread, also waits until the loop has
    // left and the finish hook has returned.
    void Stop();

    bool IsRunning() const { return mRunning.load(std::memory_order_acquire); }
    bool IsStopRequested() const { return mStopRequest.load(std::memory_order_acquire); }

private:
    static void ThreadProc(cThread* thread);
    friend void StopAllThreads();

    std::atomic<bool> mStopRequest{false};
    std::thread mHandle; // guarded by the thread-list lock
    std::atomic<std::thread::id> mId{};
    std::atomic<bool> mRunning{false};
};

// Stops every listed thread, in list order, and waits for each (but never
// for the calling thread itself). A thread that deletes itself meanwhile is
// waited for without its object being touched again.
void StopAllThreads();
