#include "sound/source/dsound/silent_output.h"

#include <algorithm>

cSilentOutput::cSilentOutput(std::function<double()> clock) : m_clock(std::move(clock)), m_last(Now()) {}

double cSilentOutput::Now() const
{
    if (m_clock)
        return m_clock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void cSilentOutput::CatchUp()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    const double now = Now();
    // A long stall plays at most a second, so one call stays small.
    const double seconds = now - m_last;
    const double frames = std::min(seconds, 1.0) * OutputRate();
    if (frames < 1.0)
        return;
    const auto whole = static_cast<uint32_t>(frames);
    // The part of a frame left over counts next time, so a clock read in
    // steps of 1/60 s plays exactly its rate; a stall is dropped.
    m_last = seconds > 1.0 ? now : m_last + double(whole) / OutputRate();
    Advance(whole);
}
