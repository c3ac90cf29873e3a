/*
 * Counts termination signals in one lock-free atomic and keeps in a second how much of that count
 * was already consumed, so polling the total does not disturb whoever turns new signals into a
 * request.
 */
#include "platform/shell/termination.h"

#include <signal.h>

#include <atomic>
#include <mutex>

namespace platform {

namespace {

std::atomic<uint32_t> gCount{0};
std::atomic<uint32_t> gTaken{0};
static_assert(std::atomic<uint32_t>::is_always_lock_free, "counted from a signal handler");

void OnTermination(int)
{
    gCount.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

void WatchTerminationSignals()
{
    static std::once_flag gOnce;
    std::call_once(gOnce, [] {
        struct sigaction action {};
        action.sa_handler = &OnTermination;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &action, nullptr);
        sigaction(SIGINT, &action, nullptr);
        sigaction(SIGHUP, &action, nullptr);
    });
}

uint32_t TerminationCount()
{
    return gCount.load(std::memory_order_relaxed);
}

bool TakeTerminations()
{
    // Two signals since the last call give one true: 2 against 0 differs, then 2 against 2 does
    // not.
    const uint32_t count = gCount.load(std::memory_order_relaxed);
    return gTaken.exchange(count, std::memory_order_relaxed) != count;
}

} // namespace platform
