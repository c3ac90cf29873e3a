/*
 * Reads the monotonic and calendar clocks and sleeps, as a thin layer over the C library.
 */
#include "platform/os/clock.h"

#include <cerrno>
#include <ctime>

namespace platform {

uint64_t MonotonicNanoseconds()
{
    timespec ts;
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint64_t(ts.tv_sec) * 1000000000ull + uint64_t(ts.tv_nsec);
}

double MonotonicSeconds()
{
    return double(MonotonicNanoseconds()) / 1e9;
}

int64_t CalendarSeconds()
{
    return int64_t(::time(nullptr));
}

void SleepMs(uint32_t milliseconds)
{
    timespec ts{time_t(milliseconds / 1000), long(milliseconds % 1000) * 1000000L};
    // An interrupted nanosleep writes the time left into ts, so the next round sleeps only the
    // remainder.
    while (::nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

} // namespace platform
