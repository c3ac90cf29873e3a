#include "basic/source/random.h"

#include <atomic>

namespace {

// Seeded with 1 until GameSrand is called, as the C library's generator is.
std::atomic<uint32_t> g_state{1};

} // namespace

void GameSrand(uint32_t seed)
{
    g_state.store(seed, std::memory_order_relaxed);
}

int GameRand()
{
    uint32_t state = g_state.load(std::memory_order_relaxed);
    uint32_t next;
    do {
        next = state * 214013u + 2531011u;
    } while (!g_state.compare_exchange_weak(state, next, std::memory_order_relaxed));
    return int((next >> 16) & 0x7FFF);
}

float RandomRange(const float& start, const float& end)
{
    return start + (end - start) * float(GameRand()) / float(kGameRandMax);
}
