#include "platform/gpu/heap_headroom.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

void KeepFreedMemory()
{
#ifdef __GLIBC__
    // Blocks up to twice the largest headroom come from the heap, and the
    // heap keeps what is freed at its top.
    static const bool gSet = [] {
        mallopt(M_MMAP_THRESHOLD, static_cast<int>(2 * HeapHeadroom::kMaxBlock));
        mallopt(M_TRIM_THRESHOLD, static_cast<int>(4 * HeapHeadroom::kMaxBlock));
        return true;
    }();
    (void)gSet;
#endif
}

} // namespace

HeapHeadroom::HeapHeadroom()
{
    KeepFreedMemory();
}

HeapHeadroom::~HeapHeadroom()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStop = true;
    }
    mWake.notify_all();
    if (mHelper.joinable())
        mHelper.join();
}

void HeapHeadroom::Want(size_t bytes)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mWanted = std::min(mWanted + bytes, kMaxWanted);
}

void HeapHeadroom::Provide()
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (mWanted == 0 || mBlock || mStop)
        return;
    // Allocated here, so that it is this thread's heap the block returns to.
    // A little more: the render thread's small allocations may take part
    // of the block before the driver asks.
    const size_t taken = std::min(mWanted, kMaxBlock);
    mBlockSize = taken + kSlack;
    mBlock = std::malloc(mBlockSize);
    mWanted -= taken;
    if (!mBlock)
        return;
    mProvided += mBlockSize;
    if (!mHelper.joinable())
        mHelper = std::thread(&HeapHeadroom::Work, this);
    mWake.notify_all();
}

void HeapHeadroom::WaitIdle()
{
    std::unique_lock<std::mutex> lock(mMutex);
    mWake.wait(lock, [this] { return !mBlock; });
}

size_t HeapHeadroom::Provided()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mProvided;
}

void HeapHeadroom::Work()
{
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
        mWake.wait(lock, [this] { return mStop || mBlock; });
        if (!mBlock)
            return;
        void* block = mBlock;
        const size_t size = mBlockSize;
        lock.unlock();
        volatile char* bytes = static_cast<char*>(block);
        for (size_t i = 0; i < size; i += page)
            bytes[i] = 0;
        std::free(block);
        lock.lock();
        mBlock = nullptr;
        mWake.notify_all();
    }
}

} // namespace platform
