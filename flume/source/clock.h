#pragma once

#include <cstdint>

namespace flume {

// Milliseconds of a monotonic clock, wrapping at 2^32.
uint32_t ClockNow();

// Test seam: while set, ClockNow returns the fake time. Not exported from
// the shared library.
namespace test_clock {
void Set(uint32_t ms);
void Advance(uint32_t ms);
void UseReal();
} // namespace test_clock

} // namespace flume
