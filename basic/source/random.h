#pragma once

#include <cstdint>

// The game's one random generator, with the C library's interface and
// range: state * 214013 + 2531011, results are bits 16-30 of the state.
// Every rand() of the game means GameRand().
inline constexpr int kGameRandMax = 32767;

void GameSrand(uint32_t seed);
int GameRand(); // 0 .. kGameRandMax

// start + (end - start) * GameRand() / 32767: between the two bounds,
// whichever is the larger.
float RandomRange(const float& start, const float& end);
