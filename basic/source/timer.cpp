/*
 * Measures a span by keeping only its start on the application clock and working out the rest when
 * asked. Every query goes through RawElapsed, so a timer needs no updating. The loop and reverse
 * flags decide how the elapsed time is shown.
 */
#include "basic/source/timer.h"

#include <cmath>

#include "basic/source/win32/win32_data.h"

cTimer::cTimer() : mStart(0), mLoop(false), mReverse(false), mDuration(0.0f) {}

cTimer::cTimer(int duration, bool loop)
    : mStart(0), mLoop(loop), mReverse(false), mDuration(static_cast<float>(duration))
{}

cTimer::~cTimer() = default;

int32_t cTimer::Now()
{
    const double ms = cWin32Data::GetInstance()->GetTime() * 1000.0;
    // Truncate, then wrap modulo 2^32 instead of overflowing.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(ms)));
}

int cTimer::Start(int duration, bool loop, bool reverse)
{
    mStart = Now();
    mDuration = static_cast<float>(duration);
    mLoop = loop;
    mReverse = reverse;
    return mStart;
}

void cTimer::Restart(bool reverse)
{
    mStart = Now();
    mReverse = reverse;
}

void cTimer::SetElapsed(int ms)
{
    // Moves the start back, so 300 makes the timer look as if it began 300 ms ago.
    mStart = static_cast<int32_t>(static_cast<uint32_t>(Now()) - static_cast<uint32_t>(ms));
}

int32_t cTimer::RawElapsed() const
{
    // Unsigned subtraction stays right across the clock's wrap: start 0x7FFFFFFF and now
    // 0x80000001 give 2.
    return static_cast<int32_t>(static_cast<uint32_t>(Now()) - static_cast<uint32_t>(mStart));
}

int cTimer::GetElapsed() const
{
    const int32_t elapsed = RawElapsed();
    const int duration = GetDuration();
    if (mLoop) {
        // A run shorter than 1 ms has no time inside it.
        return duration >= 1 ? elapsed % duration : 0;
    }
    return elapsed < duration ? elapsed : duration;
}

float cTimer::GetProgress() const
{
    if (!(mDuration > 0.0f)) {
        // No span at all: finished at once (a loop stays at its start).
        return mLoop || !mReverse ? 1.0f : 0.0f;
    }
    const float t = static_cast<float>(RawElapsed()) / mDuration;
    // At 1250 ms of a 1000 ms loop t is 1.25, its fraction 0.25, and the result 0.75.
    if (mLoop)
        return 1.0f - (t - std::trunc(t));
    if (mReverse) {
        const float p = 1.0f - t;
        return p < 0.0f ? 0.0f : p;
    }
    return t > 1.0f ? 1.0f : t;
}

bool cTimer::IsFinished() const
{
    if (mLoop)
        return false;
    const float p = GetProgress();
    // The small margin absorbs float rounding near the end value.
    return mReverse ? p < 0.0001f : p > 0.9999f;
}

int cTimer::GetDuration() const
{
    return static_cast<int>(mDuration);
}

bool cTimer::IsReverse() const
{
    return mReverse;
}
