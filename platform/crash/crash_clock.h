#pragma once
// The local time while the process is faulting. The time-zone rules cannot
// be read then (they lock and allocate), so the offset from UTC is taken in
// advance and kept.

#include <cstdint>

namespace platform {

struct CrashTime {
    int year = 1970;
    int month = 1; // 1 to 12
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Takes the local offset from UTC as it is now. Not signal-safe.
void PrepareCrashClock();
// The current local time with the offset last taken; signal-safe.
CrashTime CrashLocalTime();
// Seconds since 1970 in the calendar, for any offset already applied.
CrashTime CrashCalendarTime(int64_t seconds);

} // namespace platform
