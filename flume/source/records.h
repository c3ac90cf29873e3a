/*
 * Holds the state behind the public handles as a tree of ownership: groups own emitters, emitters
 * own modifiers and particles, and a particle may own a private emitter. Each record's constructor
 * points its embedded handle back at the record's own address, so the records cannot be copied and
 * are held by pointer. RecordOf leads from a handle back to its record by way of HandleAccess.
 */
#pragma once

// The library's internal records behind the three handle classes. Each
// record embeds its handle object, so the handle lives and dies with it.

#include "flume/include/flume.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace flume {

constexpr int kEmitterValueCount = 16;
constexpr int kParticleValueCount = 11;

struct HandleAccess {
    // The pointer overloads turn a null handle into a null record, so callers can test the result
    // alone.
    static ModifierRecord* Record(const IModifier* h) { return h ? h->mRecord : nullptr; }
    static EmitterRecord* Record(const IEmitter* h) { return h ? h->mRecord : nullptr; }
    static GroupRecord* Record(const IEmitterGroup& h) { return h.mRecord; }
    static void Bind(IModifier& h, ModifierRecord* r) { h.mRecord = r; }
    static void Bind(IEmitter& h, EmitterRecord* r) { h.mRecord = r; }
    static void Bind(IEmitterGroup& h, GroupRecord* r) { h.mRecord = r; }
};

struct StoredDiagramPoint {
    uint32_t id;
    float x, y;
};

struct ModifierRecord {
    ModifierRecord() { HandleAccess::Bind(handle, this); }
    ModifierRecord(const ModifierRecord&) = delete;
    ModifierRecord& operator=(const ModifierRecord&) = delete;

    IModifier handle;
    int32_t axisX = 0;
    int32_t axisY = 0;
    float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    int32_t formula = MODFML_DIAGRAM;
    int32_t type = MODTYPE_PARTICLE;
    D3DXVECTOR4 formPoints[3] = {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}};
    int32_t form = MODFORM_POINT;
    bool active = true;
    std::vector<uint8_t> userData;
    std::vector<StoredDiagramPoint> points;
    uint32_t id = 0;

    // Worked out once per emitter step (update.cpp): the form points in
    // emitter space and the vortex turn of this step.
    D3DXVECTOR4 stepPoints[3];
    D3DXMATRIX stepTurn;
};

struct ColorPoint {
    uint32_t id;
    float position, r, g, b;
};

// EmitterRecord is still incomplete here, and it contains particles that in turn hold an
// EmitterPtr. A deleter defined elsewhere breaks that circle.
struct EmitterDeleter {
    void operator()(EmitterRecord* e) const;
};
using EmitterPtr = std::unique_ptr<EmitterRecord, EmitterDeleter>;
using ModifierPtr = std::unique_ptr<ModifierRecord>;

struct ParticleRecord {
    EmitterPtr subEmitterInstance;
    // Copied from the emitter's world transform at birth, and replaced in later steps only if the
    // emitter has the follow flag.
    D3DXMATRIX transform;
    // The position that movement changes; worldPosition is worked out from it and transform in
    // each step.
    D3DXVECTOR4 localPosition;
    D3DXVECTOR4 worldPosition;
    D3DXVECTOR4 direction;
    D3DXVECTOR4 worldDirection;
    float rotation = 0;
    float scrollU = 0, scrollV = 0;
    float age = 0;
    float life = 0;
    // age divided by life, taken before age advances in the step.
    float relativeAge = 0;
    float frameBlend = 0;
    int32_t frameA = 0, frameB = 0;
    // The number of frame advances so far, compared with the animation position to decide on the
    // next one.
    int32_t frameCounter = 0;
    bool alive = false;
    // Drawn at birth and left alone by the update; particleValues is the working copy that
    // modifiers change.
    float baseValues[kParticleValueCount] = {};
    float particleValues[kParticleValueCount] = {};
};

struct EmitterRecord {
    EmitterRecord() { HandleAccess::Bind(handle, this); }
    EmitterRecord(const EmitterRecord&) = delete;
    EmitterRecord& operator=(const EmitterRecord&) = delete;

    IEmitter handle;
    float values[kEmitterValueCount] = {};
    // This step's copy of values, after emitter modifiers and the group scale; births read from
    // here.
    float currentValues[kEmitterValueCount] = {};
    D3DXVECTOR4 coneDirection;
    std::vector<std::string> textures;
    // These pointers dangle once textures changes, so the two must be rebuilt together.
    std::vector<const char*> textureList; // c_str() of textures, for GetTexture
    std::string name;
    int32_t maxParticles = 0;
    int32_t particleBudget = 0;
    // Births not yet balanced by a removal. Each removal lowers this and birthAccumulator by one
    // together.
    int32_t bornCount = 0;
    float birthAccumulator = 0;
    float emitterTime = 0;
    std::vector<ModifierPtr> partModifiers;
    std::vector<ModifierPtr> emitModifiers;
    std::vector<ColorPoint> colorPoints;
    std::vector<D3DXVECTOR4> formPoints;
    std::vector<D3DXVECTOR4> formDirections; // empty: none
    int32_t subEmitterIndex = 0;
    // Not owned: the pattern from which each new particle's own sub-emitter is copied.
    IEmitter* subEmitter = nullptr;
    int32_t renderMode = 0;
    D3DXMATRIX localTransform = IdentityMatrix();
    D3DXMATRIX parentTransform;
    D3DXMATRIX worldTransform = IdentityMatrix();
    bool active = false;
    TextureParam textureParam = {0, 0, 0, 0};
    uint32_t flags = 0;
    std::vector<uint8_t> userData;
    size_t particleCursor = 0;
    float spinAngle = 0;
    std::vector<ParticleRecord> particles;
    // Counts the live particles and the dead ones whose sub-emitter still has particles; liveCount
    // adds the liveTotal of the sub-emitter copies.
    int32_t liveTotal = 0;
    int32_t liveCount = 0;
    uint32_t id = 0;
};

struct GroupRecord {
    GroupRecord() { HandleAccess::Bind(handle, this); }
    GroupRecord(const GroupRecord&) = delete;
    GroupRecord& operator=(const GroupRecord&) = delete;

    IEmitterGroup handle;
    uint32_t id = 0;
    D3DXMATRIX transform = IdentityMatrix();
    std::string name;
    std::string filePath;
    int32_t totalParticleCount = 0;
    bool visible = true;
    bool bornLocked = false;
    bool paused = false;
    float scale = 1.0f;
    float spinAngle = 0;
    uint32_t startTime = 0;
    uint32_t lastTime = 0;
    int32_t timeLineLen = 1000;
    uint32_t pausedTotal = 0;
    uint32_t pauseStart = 0;
    bool loop = true;
    std::vector<uint8_t> userData;
    std::vector<EmitterPtr> emitters;
};

// User data: a copy of the given bytes; no bytes (or a null buffer) leave it empty.
inline void AssignUserData(std::vector<uint8_t>& dest, const void* data, int size)
{
    if (data && size > 0) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        dest.assign(bytes, bytes + size);
    } else {
        dest.clear();
    }
}

inline EmitterRecord* RecordOf(const IEmitter* h)
{
    return HandleAccess::Record(h);
}
inline ModifierRecord* RecordOf(const IModifier* h)
{
    return HandleAccess::Record(h);
}

} // namespace flume
