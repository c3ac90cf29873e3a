// The engine's particle effect files.
#include "tests/fuzz/fuzz_support.h"

#include "graphics/source/directx/particles_file.h"

// Reads the input as a list of particle effects; the list and any error are dropped.
void FuzzOne(const uint8_t* data, size_t size)
{
    cMemoryStream stream = fuzz::StreamOf(data, size);
    std::vector<cParticleEffectDesc> effects;
    std::string error;
    ReadParticleEffects(stream, effects, &error);
}
