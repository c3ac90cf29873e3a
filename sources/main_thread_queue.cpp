/*
 * Keeps effects on the main thread: other threads only append under the lock.
 */
#include "sources/main_thread_queue.h"

void cMainThreadQueue::Run(std::function<void()> effect)
{
    if (IsMainThread()) {
        effect();
        return;
    }
    cScopedLock lock(mLock);
    mQueued.push_back(std::move(effect));
}

void cMainThreadQueue::RunQueued()
{
    std::vector<std::function<void()>> effects;
    {
        cScopedLock lock(mLock);
        // Swapping frees the lock before effects run, so an effect may call Run without deadlock.
        effects.swap(mQueued);
    }
    for (auto& effect : effects)
        effect();
}
