/*
 * Serves the platform's tick counter through the cPerformanceCounter interface, as one shared
 * object built on the first call and handed out by reference.
 */
#include "basic/source/win32/performance_counter.h"

#include "platform/os/clock.h"

namespace {

class cSystemCounter final : public cPerformanceCounter {
public:
    int64_t Frequency() const override { return static_cast<int64_t>(platform::CounterFrequency()); }
    int64_t Read() override { return static_cast<int64_t>(platform::QueryCounter()); }
};

} // namespace

cPerformanceCounter& SystemPerformanceCounter()
{
    static cSystemCounter gCounter;
    return gCounter;
}
