/*
 * Time stands still at tick zero until a test advances it, so code reading this counter sees
 * exactly the steps chosen.
 */
#pragma once
// A tick source the test moves by hand.

#include <cstdint>

#include "basic/source/win32/performance_counter.h"

class cFakeCounter final : public cPerformanceCounter {
public:
    explicit cFakeCounter(int64_t frequency = 1000000) : mFrequency(frequency) {}
    int64_t Frequency() const override { return mFrequency; }
    int64_t Read() override { return mNow; }
    void AdvanceTicks(int64_t ticks) { mNow += ticks; }
    // Whole ticks only: 1 ms at 1500 Hz adds 1.
    void AdvanceMs(int64_t ms) { mNow += ms * mFrequency / 1000; }

private:
    int64_t mFrequency;
    int64_t mNow = 0;
};
