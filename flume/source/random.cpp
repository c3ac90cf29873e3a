#include "flume/source/random.h"

namespace flume {
namespace {

uint32_t g_state = 1;

} // namespace

int RandomDraw()
{
    g_state = g_state * 214013u + 2531011u;
    return static_cast<int>((g_state >> 16) & 0x7FFFu);
}

float RandomFraction() { return static_cast<float>(RandomDraw() % 1000) * 0.001f; }

uint32_t RandomState() { return g_state; }

void SetRandomState(uint32_t state) { g_state = state; }

} // namespace flume
