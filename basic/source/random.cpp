#include "basic/source/random.h"

namespace {

cRandomGenerator g_game;
cRandomGenerator g_effects;

} // namespace

int cRandomGenerator::Next()
{
    uint32_t state = mState.load(std::memory_order_relaxed);
    uint32_t next;
    do {
        next = state * 214013u + 2531011u;
    } while (!mState.compare_exchange_weak(state, next, std::memory_order_relaxed));
    return int((next >> 16) & 0x7FFF);
}

void GameSrand(uint32_t seed)
{
    g_game.Seed(seed);
    g_effects.Seed(seed);
}

int GameRand()
{
    return g_game.Next();
}

float RandomRange(const float& start, const float& end)
{
    return g_game.Range(start, end);
}

cRandomGenerator& EffectRandom()
{
    return g_effects;
}
