#include "sound/source/dsound/clocked_output.h"

#include <algorithm>

cClockedOutput::cClockedOutput(std::function<double()> clock) : mClock(std::move(clock)), mLast(Now()) {}

void cClockedOutput::SetSink(Sink sink)
{
    std::lock_guard<std::mutex> guard(mMutex);
    mSink = std::move(sink);
}

double cClockedOutput::Now() const
{
    if (mClock)
        return mClock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void cClockedOutput::CatchUp()
{
    std::lock_guard<std::mutex> guard(mMutex);
    const double now = Now();
    // A long stall plays at most a second, so one call stays small.
    const double seconds = now - mLast;
    const double frames = std::min(seconds, 1.0) * OutputRate();
    if (frames < 1.0)
        return;
    const auto whole = static_cast<uint32_t>(frames);
    // The part of a frame left over counts next time, so a clock read in
    // steps of 1/60 s plays exactly its rate; a stall is dropped.
    mLast = seconds > 1.0 ? now : mLast + double(whole) / OutputRate();
    std::vector<int16_t> mixed = Advance(whole);
    if (mSink)
        mSink(mixed);
}
