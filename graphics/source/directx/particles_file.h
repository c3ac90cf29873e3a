#pragma once
// The engine's particle-effect file ("ee"): named effects, each a list of
// emitters with layers of key lists, as one reader and one writer.
//
// Layout, little-endian; a name is u32 length and the bytes:
//   u32 effect count; per effect: name, play name, f32 start delay,
//   u32 emitter count; per emitter: u32 shape, 3 x f32 A, 3 x f32 B,
//   f32 angle bound, u32 layer count; per layer: u32 samples, f32 emission
//   duration, u8 loop, u8 shared random, u32 blend mode, f32 (unused),
//   f32 lifetime min, f32 lifetime max, the key lists (emission, velocity
//   x, y, z, size, spin, alpha, colour; each u32 count and its records),
//   4 x f32 texture rectangle uA, vA, uB, vB, texture name, effect name, a
//   third name (dropped), u32 (kept).

#include <cstdint>
#include <string>
#include <vector>

#include "basic/source/name_table.h"
#include "graphics/source/directx/vector.h"

class cDataStream;

struct cParticleCountKey {
    uint32_t sample = 0;
    uint32_t minCount = 0;
    uint32_t maxCount = 0;
};

struct cParticleRangeKey {
    uint32_t sample = 0;
    float min = 0.0f;
    float max = 0.0f;
};

struct cParticleAlphaKey {
    uint32_t sample = 0;
    float alpha = 0.0f;
};

struct cParticleColorKey {
    uint32_t sample = 0;
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

enum cParticleBlend : uint32_t {
    kParticleBlendKeep = 0,     // the device's blending as it is
    kParticleBlendAdditive = 1, // 2, 3 and 4: additive blending off
};

enum cParticleShape : uint32_t {
    kParticleShapePoint = 0, // P + A
    kParticleShapeRing = 1,  // radius from B.y..B.x, angle from B.z..bound degrees
    kParticleShapeBox = 2,   // 2 and 3: P + A + (B - A) * u
    kParticleShapeLine = 3,
};

struct cParticleLayerDesc {
    uint32_t samples = 1; // table entries per particle, at least 1
    float duration = 0.0f;
    bool loop = false;
    bool sharedRandom = false;
    uint32_t blend = 0;
    float unused = 0.0f;
    float lifeMin = 0.0f;
    float lifeMax = 0.0f;
    std::vector<cParticleCountKey> emission;
    std::vector<cParticleRangeKey> velocityX, velocityY, velocityZ, size, spin;
    std::vector<cParticleAlphaKey> alpha;
    std::vector<cParticleColorKey> color;
    float uA = 0.0f, vA = 0.0f, uB = 1.0f, vB = 1.0f;
    cNameId texture;
    cNameId effect;
    uint32_t kept = 0;
};

struct cParticleEmitterDesc {
    uint32_t shape = 0;
    cVector3 a;
    cVector3 b;
    float angleBound = 0.0f;
    std::vector<cParticleLayerDesc> layers;
};

struct cParticleEffectDesc {
    cNameId name;
    cNameId playName;
    float startDelay = 0.0f;
    std::vector<cParticleEmitterDesc> emitters;
};

// Per-particle tables hold this many samples at most.
inline constexpr uint32_t kMaxParticleSamples = 4096;

// Reads every effect from the stream's position. False, with the reason in
// `error` and nothing in `out`, when the bytes run out before a record ends,
// a count exceeds what is left, a number is not finite or a layer holds more
// than kMaxParticleSamples samples. A layer of 0 samples reads as 1.
bool ReadParticleEffects(cDataStream& in, std::vector<cParticleEffectDesc>& out, std::string* error);
void WriteParticleEffects(cDataStream& out, const std::vector<cParticleEffectDesc>& effects);
// Orders every key list of the layer by sample, keeping the order of keys
// of one sample.
void SortParticleKeys(cParticleLayerDesc& layer);
