#pragma once

// Memory the render thread's heap holds ready for a driver that keeps
// textures in this process's memory (Mesa's software renderer): it
// allocates a texture's storage on the render thread at the first upload
// and clears it, so every page the process never touched before costs a
// page fault there, about 10 us each in a virtual machine, 9 ms for one
// 1024 x 768 background. Told what textures were made, the render thread
// allocates a block of that size once a frame (no page touched yet) and a
// helper thread touches its pages and frees it back into the render
// thread's heap, where the driver's allocation then finds them mapped.
//
// Want is for any thread; Provide for the render thread.

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

namespace platform {

class HeapHeadroom {
public:
    // Keeps freed memory in the heaps rather than returning it to the
    // system (the process-wide malloc settings, set once).
    HeapHeadroom();
    ~HeapHeadroom();
    HeapHeadroom(const HeapHeadroom&) = delete;
    HeapHeadroom& operator=(const HeapHeadroom&) = delete;

    // `bytes` more will soon be allocated on the render thread.
    void Want(size_t bytes);
    // Render thread, once a frame: hands a block of what is wanted (at most
    // kMaxBlock) to the helper, unless it still works on the last one.
    void Provide();
    // For tests: waits until the helper has freed its block.
    void WaitIdle();
    // For tests: the bytes handed to the helper so far.
    size_t Provided();

    // The largest block: larger ones would be mapped apart from the heap
    // and given back to the system when freed.
    static constexpr size_t kMaxBlock = size_t{16} << 20;
    // What is wanted beyond a block waits for the next frames, up to this.
    static constexpr size_t kMaxWanted = 4 * kMaxBlock;
    static constexpr size_t kSlack = size_t{256} << 10;

private:
    void Work();

    std::mutex mMutex; // guards everything below
    std::condition_variable mWake;
    size_t mWanted = 0;
    void* mBlock = nullptr; // being touched by the helper
    size_t mBlockSize = 0;
    size_t mProvided = 0;
    bool mStop = false;
    std::thread mHelper; // started by the first Provide with work
};

} // namespace platform
