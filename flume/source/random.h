#pragma once

#include <cstdint>

namespace flume {

// The library's own generator: starts at 1 when the library is loaded and is
// never seeded again, so a run that starts the same effects in the same
// order sees the same numbers. Draws are 0 to 32767.
int RandomDraw();

// (draw modulo 1000) * 0.001: one of 0, 0.001, ..., 0.999.
float RandomFraction();

// Test seam: the state as it stands, and a way to put it back.
uint32_t RandomState();
void SetRandomState(uint32_t state);

} // namespace flume
