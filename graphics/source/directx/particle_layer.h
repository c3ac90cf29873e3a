#pragma once
// One layer of an engine particle emitter: owns its particles, spawns them
// over its emission time from the emission keys, samples each particle's
// tables over its lifetime and writes four coloured, rotated vertices per
// live particle into a dynamic buffer drawn over the device's quad indices.

#include <cstdint>
#include <vector>

#include "graphics/source/directx/direct_graphics_vertex_buffer.h"
#include "graphics/source/directx/particles_resource.h"
#include "graphics/source/directx/quad_vertex.h"
#include "graphics/source/directx/vector.h"

class cParticleEffect;

struct cParticle {
    cVector3 position;
    cVector3 direction;   // the effect's movement when it was spawned
    float sampleRate = 0; // samples per second of age
    float age = 0;
    float lifetime = 0;
    float angle = 0;
    std::vector<float> velocity; // 3 per sample, or empty
    std::vector<float> size;     // 1 per sample, or empty
    std::vector<float> spin;     // 1 per sample, or empty
    std::vector<float> color;    // 4 per sample, or empty

    bool IsAlive() const { return age < lifetime; }
};

class cParticleLayer {
public:
    // Particles a layer holds at most: the quads of the device's index buffer.
    static constexpr uint32_t kMaxParticles = 30000;

    cParticleLayer(const cParticleEffect& effect, const cParticleEmitterDesc& emitter, const cParticleLayerDesc& desc,
                   const cParticleLayerBinding* binding);
    cParticleLayer(const cParticleLayer&) = delete;
    cParticleLayer& operator=(const cParticleLayer&) = delete;

    void Restart();
    void Update(float dt);
    void Render();
    // Emission ends; the live particles finish.
    void Stop();
    bool IsAlive() const { return mDesc.duration > mClock || mLive; }
    float GetDuration() const { return mDesc.lifeMax + mDesc.duration; }
    bool IsLooped() const { return mLoop; }

    const std::vector<cParticle>& GetParticles() const { return mParticles; }
    size_t CountLive() const;
    // The vertices written by the last update, four per live particle.
    const std::vector<cColorVertex>& GetVertices() const { return mCpu; }
    const cDirectGraphicsVertexBuffer& GetVertexBuffer() const { return mVertices; }
    // Particles spawned since the last restart (pre-grown ones not counted).
    uint32_t GetSpawnCount() const { return mSpawned; }

private:
    uint32_t PickCount(const cParticleCountKey& key) const;
    const cParticleCountKey* EmissionKey(uint32_t sample) const;
    void Spawn(uint32_t count);
    void InitParticle(cParticle& p, const cVector3& direction) const;
    void FillTables(cParticle& p) const;
    cVector3 SpawnPosition() const;
    void Simulate(float dt);
    void UploadVertices();

    const cParticleEffect& mEffect;
    const cParticleEmitterDesc& mEmitter;
    const cParticleLayerDesc& mDesc;
    const cParticleLayerBinding* mBinding;
    cDirectGraphicsVertexBuffer mVertices;
    std::vector<cColorVertex> mCpu;
    std::vector<cParticle> mParticles;
    int64_t mLastSample = -1;
    float mRate = 0; // samples per second of emission
    float mParticlesPerSecond = 0;
    float mCarry = 0;
    float mClock = 0;
    bool mLoop = false;
    bool mLive = false;
    bool mBurstPending = false;  // a layer of duration 0 spawns once per restart
    bool mSpawnedBefore = false; // the direction needs a previous position
    cVector3 mPreviousPosition;
    cVector3 mDirection;
    uint32_t mSpawned = 0;
    float mUv[8] = {}; // (uA, vB), (uA, vA), (uB, vA), (uB, vB)
};
