/*
 * Creates, copies and edits emitter records, and implements the handle members that reach a record
 * through mRecord. Groups make emitters with NewDefaultEmitter or NewBareEmitter and duplicate
 * them with CopyEmitterInto, which gives the copy its own modifiers and texture names but the same
 * sub-emitter pointer. Texture names are held twice, as strings and as an array of pointers into
 * them, so they must change only through SetTextures. Time, birth counters and particles are run
 * state, which copying and Reset start over.
 */
#include "flume/source/emitter.h"

#include "flume/source/ids.h"
#include "flume/source/library.h"

#include <cstring>

namespace flume {

void EmitterDeleter::operator()(EmitterRecord* e) const
{
    delete e;
}

// One white colour point and one form point at the origin are included, so the colour curve has
// its left point and a birth has a place to start from.
EmitterPtr NewDefaultEmitter()
{
    EmitterPtr e(new EmitterRecord);
    e->values[MDFAXIS_EMITTER_SPEEDMIN] = 0.1f;
    e->values[MDFAXIS_EMITTER_SPEEDMAX] = 0.1f;
    e->values[MDFAXIS_EMITTER_LIFEMIN] = 1000.0f;
    e->values[MDFAXIS_EMITTER_LIFEMAX] = 1000.0f;
    e->values[MDFAXIS_EMITTER_ANGLEMIN] = 0.0f;
    e->values[MDFAXIS_EMITTER_ANGLEMAX] = 0.6283185f;
    e->values[MDFAXIS_EMITTER_SIZEMIN] = 0.1f;
    e->values[MDFAXIS_EMITTER_SIZEMAX] = 0.1f;
    e->values[MDFAXIS_EMITTER_MASSMIN] = 100.0f;
    e->values[MDFAXIS_EMITTER_MASSMAX] = 100.0f;
    e->values[MDFAXIS_EMITTER_RATE] = 100.0f;
    e->coneDirection = D3DXVECTOR4(0, 1, 0, 0);
    const char* texture = "testbill2";
    SetTextures(*e, 1, &texture);
    e->maxParticles = 1000;
    e->particleBudget = 1000;
    e->colorPoints.push_back({NextId(), 0.0f, 1.0f, 1.0f, 1.0f});
    e->formPoints.push_back(D3DXVECTOR4(0, 0, 0, 1));
    e->active = true;
    e->textureParam = {1.0f, 0, 0.0f, 0.0f};
    e->id = NextId();
    return e;
}

EmitterPtr NewBareEmitter()
{
    EmitterPtr e(new EmitterRecord);
    e->localTransform = D3DXMATRIX();
    e->worldTransform = D3DXMATRIX();
    e->id = NextId();
    return e;
}

// Source and dest must be different records, since dest's lists are emptied before the source's
// are read. Fields not assigned here, such as the name and worldTransform, keep what dest already
// had.
void CopyEmitterInto(const EmitterRecord& s, EmitterRecord& d)
{
    d.localTransform = s.localTransform;
    d.active = s.active;
    d.renderMode = s.renderMode;
    d.userData = s.userData;
    d.colorPoints = s.colorPoints;
    d.coneDirection = s.coneDirection;
    std::memcpy(d.values, s.values, sizeof d.values);
    std::memcpy(d.currentValues, s.currentValues, sizeof d.currentValues);
    // Goes through SetTextures because dest's pointer array must refer to dest's own strings; a
    // copied array would still point into the source.
    std::vector<const char*> names(s.textures.size());
    for (size_t i = 0; i < names.size(); ++i)
        names[i] = s.textures[i].c_str();
    SetTextures(d, static_cast<int>(names.size()), names.data());
    d.emitModifiers.clear();
    for (const ModifierPtr& m : s.emitModifiers)
        d.emitModifiers.push_back(CopyModifier(*m, true));
    d.partModifiers.clear();
    for (const ModifierPtr& m : s.partModifiers)
        d.partModifiers.push_back(CopyModifier(*m, true));
    d.formPoints = s.formPoints;
    d.maxParticles = s.maxParticles;
    // Still the source's target. CopyGroup redirects it to the matching copy, and StepGroup drops
    // it when it lies outside the group.
    d.subEmitter = s.subEmitter;
    d.textureParam = s.textureParam;
    d.flags = s.flags;
    d.liveTotal = 0;
    d.bornCount = 0;
    d.birthAccumulator = 0;
    d.emitterTime = 0;
    d.particleCursor = 0;
    ClearParticles(d);
    d.id = NextId();
}

void ClearParticles(EmitterRecord& e)
{
    e.particles.clear(); // frees the particles' sub-emitter copies with them
}

// A null entry becomes an empty name, while a null array or a count below 1 leaves no textures at
// all.
void SetTextures(EmitterRecord& e, int count, const char* const* names)
{
    e.textures.clear();
    e.textureList.clear();
    if (count <= 0 || !names)
        return;
    e.textures.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        e.textures.push_back(CutName(names[i] ? names[i] : "", kNameLength));
    // Pointers are taken only after all names are in place, because moving a string can change the
    // address c_str gave.
    for (const std::string& t : e.textures)
        e.textureList.push_back(t.c_str());
}

} // namespace flume

using namespace flume;

IEmitter::IEmitter() : mRecord(nullptr) {}

// Copies the pointer alone, so both handles then work on the same record.
IEmitter& IEmitter::operator=(const IEmitter& other)
{
    mRecord = other.mRecord;
    return *this;
}

int IEmitter::GetUserDataSize()
{
    return static_cast<int>(mRecord->userData.size());
}

void IEmitter::GetUserData(void* buffer)
{
    if (buffer && !mRecord->userData.empty())
        std::memcpy(buffer, mRecord->userData.data(), mRecord->userData.size());
}

void IEmitter::SetUserData(const void* data, int size)
{
    AssignUserData(mRecord->userData, data, size);
}

// True when at least one bit of mask is set, not only when all of them are.
bool IEmitter::CheckFlag(EMITTERFLAGS mask)
{
    return (mRecord->flags & mask) != 0;
}
void IEmitter::AddFlag(EMITTERFLAGS mask)
{
    mRecord->flags |= mask;
}
void IEmitter::DelFlag(EMITTERFLAGS mask)
{
    mRecord->flags &= ~static_cast<uint32_t>(mask);
}

// Row 3 holds the translation, as Direct3D matrices multiply row vectors.
void IEmitter::GetWorldPosition(D3DXVECTOR4* out)
{
    const auto& m = mRecord->worldTransform.m[3];
    *out = D3DXVECTOR4(m[0], m[1], m[2], m[3]);
}

void IEmitter::GetLocalPosition(D3DXVECTOR4* out)
{
    const auto& m = mRecord->localTransform.m[3];
    *out = D3DXVECTOR4(m[0], m[1], m[2], m[3]);
}

void IEmitter::GetWorldTransform(D3DXMATRIX* out)
{
    *out = mRecord->worldTransform;
}
void IEmitter::GetLocalTransform(D3DXMATRIX* out)
{
    *out = mRecord->localTransform;
}
void IEmitter::SetLocalTransform(const D3DXMATRIX* m)
{
    mRecord->localTransform = *m;
}

// Combines the longest life, the lowest mass and the highest speed for the farthest reach, then
// adds the largest size. The default emitter gives 1000 / 100 * 0.1 + 0.1 = 1.1.
float IEmitter::GetMaxRadius()
{
    const float* v = mRecord->values;
    return v[MDFAXIS_EMITTER_LIFEMAX] / v[MDFAXIS_EMITTER_MASSMIN] * v[MDFAXIS_EMITTER_SPEEDMAX] +
           v[MDFAXIS_EMITTER_SIZEMAX];
}

float IEmitter::GetValue(MDFAXIS_EMITTER axis)
{
    return IsEmitterAxis(axis) ? mRecord->values[axis] : 0.0f;
}

void IEmitter::SetValue(MDFAXIS_EMITTER axis, float value)
{
    if (!IsEmitterAxis(axis))
        return;
    // A new rate also restarts the counters and removes the live particles, so births counted at
    // the old rate are not carried over.
    mRecord->values[axis] = value;
    if (axis == MDFAXIS_EMITTER_RATE)
        Reset(true);
}

void IEmitter::Reset(bool clearParticles)
{
    EmitterRecord& e = *mRecord;
    e.emitterTime = 0;
    e.birthAccumulator = 0;
    e.bornCount = 0;
    if (clearParticles) {
        e.liveTotal = 0;
        ClearParticles(e);
    }
}

void IEmitter::GetTextureParam(TextureParam* out)
{
    *out = mRecord->textureParam;
}
void IEmitter::SetTextureParam(const TextureParam* param)
{
    mRecord->textureParam = *param;
}
bool IEmitter::IsActive()
{
    return mRecord->active;
}
void IEmitter::SetActive(bool active)
{
    mRecord->active = active;
}
PARTRENDERMODE IEmitter::GetRenderMode()
{
    return static_cast<PARTRENDERMODE>(mRecord->renderMode);
}
void IEmitter::SetRenderMode(PARTRENDERMODE mode)
{
    mRecord->renderMode = mode;
}

IEmitter* IEmitter::GetSubEmitter()
{
    return mRecord->subEmitter;
}

// An emitter cannot be its own sub-emitter; such a call leaves the current link alone.
void IEmitter::SetSubEmitter(IEmitter* emitter)
{
    if (emitter != this)
        mRecord->subEmitter = emitter;
}

// Only unlinks. The sub-emitter itself is owned by a group's list and stays there.
void IEmitter::DeleteSubEmitter()
{
    mRecord->subEmitter = nullptr;
}

const char* IEmitter::GetName()
{
    return mRecord->name.c_str();
}
void IEmitter::SetName(const char* name)
{
    mRecord->name = CutName(name, kNameLength);
}
int IEmitter::GetMaxParticles()
{
    return mRecord->maxParticles;
}

// The budget limits births, so it has to follow the maximum here as it does when an emitter is
// created or read from a file.
void IEmitter::SetMaxParticles(int count)
{
    mRecord->maxParticles = count;
    mRecord->particleBudget = count;
}

// With no textures, count is left unwritten, so test the returned pointer first. The array holds
// until the textures are next set or the emitter is destroyed.
const char** IEmitter::GetTexture(int* count)
{
    if (mRecord->textureList.empty())
        return nullptr;
    if (count)
        *count = static_cast<int>(mRecord->textureList.size());
    return mRecord->textureList.data();
}

void IEmitter::SetTexture(int count, const char** names)
{
    SetTextures(*mRecord, count, names);
}
void IEmitter::SetTexture(const char* name)
{
    SetTextures(*mRecord, 1, &name);
}

void IEmitter::SetCone(const D3DXVECTOR3* direction)
{
    D3DXVECTOR3 n;
    D3DXVec3Normalize(&n, direction);
    mRecord->coneDirection = D3DXVECTOR4(n.x, n.y, n.z, 0.0f);
}

// Normalized again on the way out because the file reader stores the direction just as it finds
// it.
void IEmitter::GetCone(D3DXVECTOR3* out)
{
    const D3DXVECTOR3 c(mRecord->coneDirection.x, mRecord->coneDirection.y, mRecord->coneDirection.z);
    D3DXVec3Normalize(out, &c);
}
