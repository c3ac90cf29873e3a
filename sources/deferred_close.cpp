/*
 * Holds a single waiting close: a new Queue call replaces the one before it and restarts the
 * delay, and TakeDue is polled until the timer has finished.
 */
#include "sources/deferred_close.h"

void cDeferredClose::Queue(cGameLocation* location, const std::string& event, int delayMs)
{
    mLocation = location;
    mEvent = event;
    mTimer.Start(delayMs, false, false);
    mPending = true;
}

void cDeferredClose::Forget(const cGameLocation* location)
{
    if (mLocation != location)
        return;
    mLocation = nullptr;
    mPending = false;
}

cGameLocation* cDeferredClose::TakeDue(std::string& event)
{
    if (!mPending || !mTimer.IsFinished())
        return nullptr;
    // Cleared so that the next poll does not hand out the same close again.
    mPending = false;
    event = mEvent;
    return mLocation;
}
