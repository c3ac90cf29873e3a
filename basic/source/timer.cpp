#include "basic/source/timer.h"

#include <cmath>

#include "basic/source/win32/win32_data.h"

cTimer::cTimer() : m_start(0), m_loop(false), m_reverse(false), m_duration(0.0f) {}

cTimer::cTimer(int duration, bool loop)
    : m_start(0), m_loop(loop), m_reverse(false), m_duration(static_cast<float>(duration))
{
}

cTimer::~cTimer() = default;

int32_t cTimer::Now()
{
    const double ms = cWin32Data::GetInstance()->GetTime() * 1000.0;
    // Truncate, then wrap modulo 2^32 instead of overflowing.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(ms)));
}

int cTimer::Start(int duration, bool loop, bool reverse)
{
    m_start = Now();
    m_duration = static_cast<float>(duration);
    m_loop = loop;
    m_reverse = reverse;
    return m_start;
}

void cTimer::Restart(bool reverse)
{
    m_start = Now();
    m_reverse = reverse;
}

void cTimer::SetElapsed(int ms)
{
    m_start = static_cast<int32_t>(static_cast<uint32_t>(Now()) - static_cast<uint32_t>(ms));
}

int32_t cTimer::RawElapsed() const
{
    return static_cast<int32_t>(static_cast<uint32_t>(Now()) - static_cast<uint32_t>(m_start));
}

int cTimer::GetElapsed() const
{
    const int32_t elapsed = RawElapsed();
    const int duration = GetDuration();
    if (m_loop) {
        // A run shorter than 1 ms has no time inside it.
        return duration >= 1 ? elapsed % duration : 0;
    }
    return elapsed < duration ? elapsed : duration;
}

float cTimer::GetProgress() const
{
    if (!(m_duration > 0.0f)) {
        // No span at all: finished at once (a loop stays at its start).
        return m_loop || !m_reverse ? 1.0f : 0.0f;
    }
    const float t = static_cast<float>(RawElapsed()) / m_duration;
    if (m_loop)
        return 1.0f - (t - std::trunc(t));
    if (m_reverse) {
        const float p = 1.0f - t;
        return p < 0.0f ? 0.0f : p;
    }
    return t > 1.0f ? 1.0f : t;
}

bool cTimer::IsFinished() const
{
    if (m_loop)
        return false;
    const float p = GetProgress();
    return m_reverse ? p < 0.0001f : p > 0.9999f;
}

int cTimer::GetDuration() const
{
    return static_cast<int>(m_duration);
}

bool cTimer::IsReverse() const
{
    return m_reverse;
}
