#include "basic/source/win32/thread.h"

#include "basic/source/win32/log.h"

#include <algorithm>
#include <mutex>
#include <system_error>
#include <vector>

namespace {

struct ThreadList {
    std::mutex lock; // guards threads and every object's handle
    std::vector<cThread*> threads;
};

// Never destroyed: thread objects may outlive every exit-time destructor.
ThreadList& List()
{
    static ThreadList* const list = new ThreadList;
    return *list;
}

} // namespace

cThread::cThread()
{
    ThreadList& list = List();
    std::lock_guard<std::mutex> lock(list.lock);
    if (std::find(list.threads.begin(), list.threads.end(), this) == list.threads.end())
        list.threads.push_back(this);
}

cThread::~cThread()
{
    ThreadList& list = List();
    {
        std::lock_guard<std::mutex> lock(list.lock);
        auto it = std::find(list.threads.begin(), list.threads.end(), this);
        if (it != list.threads.end())
            list.threads.erase(it);
        // Deleted from its own finish hook: nobody may join a handle that
        // is about to be freed, so let the thread end on its own.
        if (mHandle.joinable() && mHandle.get_id() == std::this_thread::get_id())
            mHandle.detach();
    }
    Stop();
}

bool cThread::Start()
{
    std::lock_guard<std::mutex> lock(List().lock);
    if (mRunning.load() || mHandle.joinable())
        return false;
    mStopRequest.store(false);
    mRunning.store(false);
    try {
        mHandle = std::thread(&cThread::ThreadProc, this);
    } catch (const std::system_error&) {
        CF_LOG_ERROR("cannot start a thread\n");
        return false;
    }
    mId.store(mHandle.get_id());
    return true;
}

void cThread::Stop()
{
    mStopRequest.store(true, std::memory_order_release);
    if (mId.load() == std::this_thread::get_id())
        return; // the loop ends after the current step
    std::thread handle;
    {
        std::lock_guard<std::mutex> lock(List().lock);
        handle = std::move(mHandle);
    }
    if (handle.joinable())
        handle.join();
    mId.store(std::thread::id());
}

void cThread::ThreadProc(cThread* thread)
{
    thread->mId.store(std::this_thread::get_id());
    thread->mRunning.store(true, std::memory_order_release);
    while (!thread->mStopRequest.load(std::memory_order_acquire) && thread->Step()) {
    }
    thread->mRunning.store(false, std::memory_order_release);
    thread->OnFinish(); // may delete the object
}

void StopAllThreads()
{
    // Request every stop and take the handles under the lock; join outside
    // it, so threads that leave the list meanwhile are not blocked and no
    // object is touched after its thread may have deleted it.
    std::vector<std::thread> handles;
    {
        ThreadList& list = List();
        std::lock_guard<std::mutex> lock(list.lock);
        const std::thread::id self = std::this_thread::get_id();
        for (cThread* t : list.threads) {
            t->mStopRequest.store(true, std::memory_order_release);
            if (t->mHandle.joinable() && t->mHandle.get_id() != self)
                handles.push_back(std::move(t->mHandle));
        }
    }
    for (std::thread& h : handles)
        h.join();
}
