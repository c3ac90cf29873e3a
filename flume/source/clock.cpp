/*
 * Returns milliseconds from the steady clock, or a hand-set counter while gFake is true. Values
 * are cut to 32 bits, so callers compare times by unsigned subtraction, which survives a wrap.
 */
#include "flume/source/clock.h"

#include <chrono>

namespace flume {
namespace {

bool gFake = false;
uint32_t gFakeNow = 0;

} // namespace

uint32_t ClockNow()
{
    if (gFake)
        return gFakeNow;
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

namespace test_clock {

void Set(uint32_t ms)
{
    gFake = true;
    gFakeNow = ms;
}

void Advance(uint32_t ms)
{
    gFakeNow += ms;
}

void UseReal()
{
    gFake = false;
}

} // namespace test_clock
} // namespace flume
