#include "sound/source/dsound/silent_output.h"

#include <algorithm>

void cSilentOutput::CatchUp()
{
    const auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - m_last).count();
    m_last = now;
    // A long stall plays at most a second, so one call stays small.
    const double frames = std::min(seconds, 1.0) * OutputRate();
    if (frames >= 1.0)
        Advance(static_cast<uint32_t>(frames));
}
