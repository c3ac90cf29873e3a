#pragma once

// Emitter and modifier operations shared by the handle members, the group
// copy, the file reader and the emitter step.

#include "flume/source/records.h"

namespace flume {

// A new emitter with every default (two ids: its colour point's, then its own).
EmitterPtr NewDefaultEmitter();
// An emitter with every field zero or empty except its id.
EmitterPtr NewBareEmitter();
// The emitter copy: parameters, lists and modifiers of source into dest,
// which then gets fresh counters, no particles and a new id.
void CopyEmitterInto(const EmitterRecord& source, EmitterRecord& dest);
void ClearParticles(EmitterRecord& e);

void SetTextures(EmitterRecord& e, int count, const char* const* names);
uint32_t InsertColorPoint(EmitterRecord& e, float position, float r, float g, float b);
// The colour at relative age t: inline, since every particle's step asks.
inline void ColorLookup(const EmitterRecord& e, float t, float* r, float* g, float* b)
{
    const auto& c = e.colorPoints;
    if (c.empty()) {
        *r = *g = *b = 1.0f;
        return;
    }
    for (size_t i = 0; i + 1 < c.size(); ++i) {
        if (t >= c[i].position && c[i + 1].position > t) {
            const float f = (t - c[i].position) / (c[i + 1].position - c[i].position);
            *r = (c[i + 1].r - c[i].r) * f + c[i].r;
            *g = (c[i + 1].g - c[i].g) * f + c[i].g;
            *b = (c[i + 1].b - c[i].b) * f + c[i].b;
            return;
        }
    }
    *r = c.back().r;
    *g = c.back().g;
    *b = c.back().b;
}
void SetFormPoints(EmitterRecord& e, int count, const D3DXVECTOR3* points, float scale, const D3DXVECTOR3* directions);

// A modifier copy with a new id; the diagram points keep their ids.
ModifierPtr CopyModifier(const ModifierRecord& source, bool keepActive);
// A modifier with every field zero or empty and a new id.
ModifierPtr NewBareModifier();
// The diagram's value at x: inline, since every particle's step asks.
inline float DiagramValue(const ModifierRecord& m, float x)
{
    const auto& p = m.points;
    if (p.empty())
        return 0.0f;
    for (size_t i = 0; i + 1 < p.size(); ++i)
        if (x >= p[i].x && p[i + 1].x > x)
            return ((x - p[i].x) / (p[i + 1].x - p[i].x)) * (p[i + 1].y - p[i].y) + p[i].y;
    return p.back().y;
}
void RaiseYMax(ModifierRecord& m, float y);

// True when the axis has a meaning as an emitter value index.
inline bool IsEmitterAxis(int32_t axis)
{
    return axis >= 0 && axis < kEmitterValueCount;
}
inline bool IsParticleValueAxis(int32_t axis)
{
    return axis >= 0 && axis < kParticleValueCount;
}

// One birth (spawn.cpp); false when the emitter has no form point or its
// particles fill the budget. depth as for UpdateEmitter.
bool SpawnParticle(EmitterRecord& e, int depth);
// A unit vector inside the cone of angles aMin to aMax around d.
D3DXVECTOR3 RandomConeDirection(const D3DXVECTOR3& d, float aMin, float aMax);

// The emitter step (update.cpp). depth counts the sub-emitter copies above
// this emitter; no births happen at or below kMaxSubEmitterDepth.
constexpr int kMaxSubEmitterDepth = 8;
void UpdateEmitter(EmitterRecord& e, float dt, float timeline, const D3DXMATRIX& parent, float scale,
                   bool birthsAllowed, int depth);

} // namespace flume
