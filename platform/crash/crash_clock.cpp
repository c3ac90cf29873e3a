/*
 * Gives local calendar time without a time-zone lookup at the moment it is asked for.
 * PrepareCrashClock does that lookup ahead and stores the offset in an atomic; CrashLocalTime then
 * needs just the system clock and integer arithmetic. Until a lookup has succeeded the offset is 0
 * and the result is UTC, and a later daylight-saving change shows only after another
 * PrepareCrashClock.
 */
#include "platform/crash/crash_clock.h"

#include <atomic>
#include <ctime>

namespace platform {
namespace {

std::atomic<int64_t> gOffsetSeconds{0};

} // namespace

void PrepareCrashClock()
{
    const time_t now = ::time(nullptr);
    struct tm local {};
    if (::localtime_r(&now, &local))
        gOffsetSeconds.store(static_cast<int64_t>(local.tm_gmtoff));
}

CrashTime CrashCalendarTime(int64_t seconds)
{
    // Days to a civil date in the proleptic Gregorian calendar, by eras of
    // 400 years starting on 1 March.
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    // Division truncates towards zero, so -1 first gives day 0 with rest -1; this makes it day -1,
    // rest 86399, which is 23:59:59 on 31 December 1969.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    CrashTime t;
    t.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    t.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    // January and February end a year counted from March, so they belong to the next calendar
    // year: second 0 gives era 4, yearOfEra 369 and monthIndex 10, hence 1600 + 369 + 1 = 1970.
    t.year = static_cast<int>(yearOfEra + era * 400 + (t.month <= 2 ? 1 : 0));
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

CrashTime CrashLocalTime()
{
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return CrashCalendarTime(static_cast<int64_t>(now.tv_sec) + gOffsetSeconds.load());
}

} // namespace platform
