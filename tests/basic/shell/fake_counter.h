#pragma once
// A tick source the test moves by hand.

#include <cstdint>

#include "basic/source/win32/performance_counter.h"

class cFakeCounter final : public cPerformanceCounter
{
public:
    explicit cFakeCounter(int64_t frequency = 1000000) : m_frequency(frequency) {}
    int64_t Frequency() const override { return m_frequency; }
    int64_t Read() override { return m_now; }
    void AdvanceTicks(int64_t ticks) { m_now += ticks; }
    void AdvanceMs(int64_t ms) { m_now += ms * m_frequency / 1000; }

private:
    int64_t m_frequency;
    int64_t m_now = 0;
};
