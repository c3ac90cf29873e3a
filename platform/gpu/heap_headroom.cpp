#include "platform/gpu/heap_headroom.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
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

// Maps every page of the block and writes it. Asking the kernel to map
// them all first costs less than a fault for each page; the writes still
// pay for each page's first use where a virtual machine's host keeps page
// tables of its own, but together it is about half of faulting each page.
void MapPages(void* block, size_t size)
{
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
#ifdef MADV_POPULATE_WRITE
    const uintptr_t start = reinterpret_cast<uintptr_t>(block);
    const uintptr_t first = (start + page - 1) & ~(page - 1);
    const uintptr_t end = (start + size) & ~(page - 1);
    // A kernel before 5.14 refuses, and the writes fault each page.
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#endif
    volatile char* bytes = static_cast<char*>(block);
    for (size_t i = 0; i < size; i += page)
        bytes[i] = 0;
    bytes[size - 1] = 0;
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
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
        mWake.wait(lock, [this] { return mStop || mBlock; });
        if (!mBlock)
            return;
        void* block = mBlock;
        const size_t size = mBlockSize;
        lock.unlock();
        MapPages(block, size);
        std::free(block);
        lock.lock();
        mBlock = nullptr;
        mWake.notify_all();
    }
}

} // namespace platform
