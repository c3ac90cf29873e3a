#pragma once

#include <cstdint>

namespace platform {

// CLOCK_MONOTONIC: never jumps with the wall clock. The counter pair stands
// in for a performance counter and its frequency.
uint64_t MonotonicNanoseconds();
inline uint64_t CounterFrequency()
{
    return 1000000000ull;
}
inline uint64_t QueryCounter()
{
    return MonotonicNanoseconds();
}
double MonotonicSeconds();

// Seconds since 1970, as the C library's time() gives them.
int64_t CalendarSeconds();

void SleepMs(uint32_t milliseconds);

} // namespace platform
