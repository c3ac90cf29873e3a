#include "flume/source/clock.h"

#include <chrono>

namespace flume {
namespace {

bool g_fake = false;
uint32_t g_fakeNow = 0;

} // namespace

uint32_t ClockNow()
{
    if (g_fake)
        return g_fakeNow;
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

namespace test_clock {

void Set(uint32_t ms)
{
    g_fake = true;
    g_fakeNow = ms;
}

void Advance(uint32_t ms) { g_fakeNow += ms; }

void UseReal() { g_fake = false; }

} // namespace test_clock
} // namespace flume
