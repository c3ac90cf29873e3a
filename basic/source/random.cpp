/*
 * Runs two separate sequences of one lock-free generator, seeded together; draws from one do not
 * advance the other.
 */
#include "basic/source/random.h"

namespace {

cRandomGenerator gGame;
cRandomGenerator gEffects;

} // namespace

int cRandomGenerator::Next()
{
    uint32_t state = mState.load(std::memory_order_relaxed);
    uint32_t next;
    do {
        // A failed exchange reloads state, so next is computed again.
        next = state * 214013u + 2531011u;
    } while (!mState.compare_exchange_weak(state, next, std::memory_order_relaxed));
    // From state 1, next is 2745024 and the result 41.
    return int((next >> 16) & 0x7FFF);
}

void GameSrand(uint32_t seed)
{
    gGame.Seed(seed);
    gEffects.Seed(seed);
}

int GameRand()
{
    return gGame.Next();
}

float RandomRange(const float& start, const float& end)
{
    return gGame.Range(start, end);
}

cRandomGenerator& EffectRandom()
{
    return gEffects;
}
