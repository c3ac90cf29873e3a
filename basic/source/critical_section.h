#pragma once

#include <mutex>

// An owned lock; the owning thread may enter it again (recursive).
class cCriticalSection {
public:
    cCriticalSection() = default;
    cCriticalSection(const cCriticalSection&) = delete;
    cCriticalSection& operator=(const cCriticalSection&) = delete;

    void Enter() { mutex_.lock(); }
    void Leave() { mutex_.unlock(); }
    bool TryEnter() { return mutex_.try_lock(); }

    // BasicLockable, so std::lock_guard and std::unique_lock work too.
    void lock() { Enter(); }
    void unlock() { Leave(); }

private:
    std::recursive_mutex mutex_;
};

// Scope guard on a lock that may be null: a null lock means no locking, so
// the same code runs with or without a caller-supplied lock.
class cScopedLock {
public:
    explicit cScopedLock(cCriticalSection* lock) : lock_(lock)
    {
        if (lock_)
            lock_->Enter();
    }
    explicit cScopedLock(cCriticalSection& lock) : cScopedLock(&lock) {}
    ~cScopedLock()
    {
        if (lock_)
            lock_->Leave();
    }
    cScopedLock(const cScopedLock&) = delete;
    cScopedLock& operator=(const cScopedLock&) = delete;

private:
    cCriticalSection* lock_;
};
