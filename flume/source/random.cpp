/*
 * Steps one global linear congruential state modulo 2^32 and returns bits 16 to 30; from state 1
 * the first draw is 41.
 */
#include "flume/source/random.h"

namespace flume {
namespace {

uint32_t gState = 1;

} // namespace

int RandomDraw()
{
    gState = gState * 214013u + 2531011u;
    return static_cast<int>((gState >> 16) & 0x7FFFu);
}

float RandomFraction()
{
    return static_cast<float>(RandomDraw() % 1000) * 0.001f;
}

uint32_t RandomState()
{
    return gState;
}

void SetRandomState(uint32_t state)
{
    gState = state;
}

} // namespace flume
