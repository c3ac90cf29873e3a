#pragma once
// A zoom waiting to be closed once its delay has run out, with the event
// its close raises.

#include "basic/source/timer.h"

#include <string>

class cGameLocation;

class cDeferredClose {
public:
    void Queue(cGameLocation* location, const std::string& event, int delayMs);
    bool IsPending() const { return mPending; }
    void Cancel() { mPending = false; }
    // A location being destroyed is never closed later.
    void Forget(const cGameLocation* location);
    // Once the delay has run out: the location and its event, and the close
    // is no longer pending. Null before then or with nothing pending.
    cGameLocation* TakeDue(std::string& event);

private:
    cTimer mTimer;
    bool mPending = false;
    cGameLocation* mLocation = nullptr;
    std::string mEvent;
};
