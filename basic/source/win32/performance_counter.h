#pragma once
// The tick source behind the application clock; tests put a fake in its place.

#include <cstdint>

class cPerformanceCounter {
public:
    virtual ~cPerformanceCounter() = default;
    virtual int64_t Frequency() const = 0; // ticks per second
    virtual int64_t Read() = 0;            // current tick count
};

// The system's monotonic counter.
cPerformanceCounter& SystemPerformanceCounter();
