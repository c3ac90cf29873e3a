#pragma once

#include <atomic>
#include <cstdint>

// Random generators with the C library's interface and range:
// state * 214013 + 2531011, results are bits 16-30 of the state.
// Every rand() of the game means GameRand().
inline constexpr int kGameRandMax = 32767;

// One sequence of that kind; seeded with 1 until Seed is called, as the C
// library's generator is. Draws from several threads each get a number of
// their own.
class cRandomGenerator {
public:
    constexpr explicit cRandomGenerator(uint32_t seed = 1) : mState(seed) {}
    cRandomGenerator(const cRandomGenerator&) = delete;
    cRandomGenerator& operator=(const cRandomGenerator&) = delete;

    void Seed(uint32_t seed) { mState.store(seed, std::memory_order_relaxed); }
    int Next(); // 0 .. kGameRandMax
    // Next() / 32767: 0 to 1.
    float Unit() { return float(Next()) / float(kGameRandMax); }
    // start + (end - start) * Next() / 32767.
    float Range(float start, float end) { return start + (end - start) * float(Next()) / float(kGameRandMax); }

private:
    std::atomic<uint32_t> mState;
};

// Seeds the game's generator and the effects' one with the same seed.
void GameSrand(uint32_t seed);
int GameRand(); // 0 .. kGameRandMax

// start + (end - start) * GameRand() / 32767: between the two bounds,
// whichever is the larger.
float RandomRange(const float& start, const float& end);

// What only shows on the screen (the engine's particle effects, the
// respawn of particle copies started by drawing) draws from a generator of
// its own: a run with a window and one without draw the same numbers from
// GameRand, so a replay plays the same course in both.
cRandomGenerator& EffectRandom();
