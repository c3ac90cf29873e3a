#pragma once

#include <mutex>

// An owned lock; the owning thread may enter it again (recursive).
class cCriticalSection {
public:
    cCriticalSection() = default;
    cCriticalSection(const cCriticalSection&) = delete;
    cCriticalSection& operator=(const cCriticalSection&) = delete;

    void Enter() { mMutex.lock(); }
    void Leave() { mMutex.unlock(); }
    bool TryEnter() { return mMutex.try_lock(); }

    // BasicLockable, so std::lock_guard and std::unique_lock work too.
    void lock() { Enter(); }
    void unlock() { Leave(); }

private:
    std::recursive_mutex mMutex;
};

// Scope guard on a lock that may be null: a null lock means no locking, so
// the same code runs with or without a caller-supplied lock.
class cScopedLock {
public:
    explicit cScopedLock(cCriticalSection* lock) : mLock(lock)
    {
        if (mLock)
            mLock->Enter();
    }
    explicit cScopedLock(cCriticalSection& lock) : cScopedLock(&lock) {}
    ~cScopedLock()
    {
        if (mLock)
            mLock->Leave();
    }
    cScopedLock(const cScopedLock&) = delete;
    cScopedLock& operator=(const cScopedLock&) = delete;

private:
    cCriticalSection* mLock;
};
