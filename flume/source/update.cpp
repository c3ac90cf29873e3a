/*
 * Advances an emitter by one time step and recurses into the emitter copies its particles carry.
 * UpdateEmitter first derives the step's values, budget and transforms, then gives births, and
 * last passes over the particles, so newborns already move in the step that makes them.
 * PrepareModifier has to run before that pass, because FormOffset and the vortex case read what it
 * stores. Births and random frame choices draw from one shared generator, so changing the order of
 * work changes later results.
 */
#include "flume/source/emitter.h"
#include "flume/source/random.h"

#include <climits>
#include <cmath>

namespace flume {
namespace {

constexpr float kDegree = 0.0174533f;

// float to int, truncating, with NaN as 0 and the ends clamped.
int32_t TruncToInt(float v)
{
    // Only NaN compares unequal to itself.
    if (!(v == v))
        return 0;
    // 2147483520 is the largest float below 2^31; casting a float of 2^31 or more to int32_t would
    // be undefined.
    if (v >= 2147483520.0f)
        return INT32_MAX;
    if (v <= -2147483648.0f)
        return INT32_MIN;
    return static_cast<int32_t>(v);
}

float Frac(float v)
{
    // The sign is kept: 2.25 gives 0.25 and -2.25 gives -0.25.
    return v - std::trunc(v);
}

D3DXVECTOR3 Xyz(const D3DXVECTOR4& v)
{
    return D3DXVECTOR3(v.x, v.y, v.z);
}

void ApplyEmitterModifier(const ModifierRecord& m, float* cv)
{
    if (!IsEmitterAxis(m.axisX) || !IsEmitterAxis(m.axisY))
        return;
    float range = m.xMax - m.xMin;
    if (std::fabs(range) < 0.00001f)
        range = m.xMax;
    const float x = cv[m.axisX] - m.xMin;
    float y = 0.0f;
    switch (m.formula) {
    case MODFML_DECREASE: y = (m.yMax - m.yMin) * (1.0f - x / range); break;
    case MODFML_INCREASE: y = (m.yMax - m.yMin) * (x / range); break;
    case MODFML_DIAGRAM: y = DiagramValue(m, x); break;
    case MODFML_CONST: y = m.yMax; break;
    default: break;
    }
    // The result replaces the target value, so the last modifier on an axis wins, and a later one
    // that reads this axis sees the new value. An unknown formula writes 0.
    cv[m.axisY] = y;
}

// Modifiers whose axes have no meaning are skipped, not refused.
bool Applies(const ModifierRecord& m)
{
    const bool xOk = IsParticleValueAxis(m.axisX) || m.axisX >= MDFAXIS_PARTICLE_DISTANCE;
    const bool yOk =
        IsParticleValueAxis(m.axisY) || m.axisY == MDFAXIS_PARTICLE_ATTRACT || m.axisY == MDFAXIS_PARTICLE_VORTEX;
    return m.active && xOk && yOk;
}

bool NeedsForm(const ModifierRecord& m)
{
    return m.axisY == MDFAXIS_PARTICLE_ATTRACT || m.axisY == MDFAXIS_PARTICLE_VORTEX;
}

// Form points in emitter space and the vortex turn, for this step.
void PrepareModifier(ModifierRecord& m, const D3DXMATRIX& form, float scale, float dt)
{
    if (!NeedsForm(m))
        return;
    for (int i = 0; i < 3; ++i) {
        const D3DXVECTOR4 s(m.formPoints[i].x * scale, m.formPoints[i].y * scale, m.formPoints[i].z * scale, 1.0f);
        // form is the inverse of the emitter's local transform, and w = 1 lets its translation
        // take part. The results can then be compared with localPosition.
        D3DXVec4Transform(&m.stepPoints[i], &s, &form);
    }
    if (m.axisY == MDFAXIS_PARTICLE_VORTEX) {
        const D3DXVECTOR3 a(m.formPoints[1].x - m.formPoints[0].x, m.formPoints[1].y - m.formPoints[0].y,
                            m.formPoints[1].z - m.formPoints[0].z);
        D3DXMatrixRotationAxis(&m.stepTurn, &a, dt * kDegree);
    }
}

// The vector from the particle to the nearest point of the form.
D3DXVECTOR3 FormOffset(const ModifierRecord& m, const D3DXVECTOR4& pos)
{
    const D3DXVECTOR3 p = Xyz(pos);
    const D3DXVECTOR3 p0 = Xyz(m.stepPoints[0]);
    switch (m.form) {
    case MODFORM_POINT: return D3DXVECTOR3(p0.x - p.x, p0.y - p.y, p0.z - p.z);
    case MODFORM_LINE: {
        D3DXVECTOR3 u(m.stepPoints[1].x - p0.x, m.stepPoints[1].y - p0.y, m.stepPoints[1].z - p0.z);
        D3DXVec3Normalize(&u, &u);
        const D3DXVECTOR3 rel(p.x - p0.x, p.y - p0.y, p.z - p0.z);
        // The line is endless, as t is not clamped to the two points. With p0 at the origin, u =
        // (1,0,0) and p = (3,4,0), t is 3, the nearest point is (3,0,0) and the offset is
        // (0,-4,0).
        const float t = D3DXVec3Dot(&rel, &u);
        return D3DXVECTOR3(p0.x + t * u.x - p.x, p0.y + t * u.y - p.y, p0.z + t * u.z - p.z);
    }
    case MODFORM_PLANE: {
        D3DXVECTOR3 e1(m.stepPoints[1].x - p0.x, m.stepPoints[1].y - p0.y, m.stepPoints[1].z - p0.z);
        D3DXVECTOR3 e2(m.stepPoints[2].x - p0.x, m.stepPoints[2].y - p0.y, m.stepPoints[2].z - p0.z);
        D3DXVec3Normalize(&e1, &e1);
        D3DXVec3Normalize(&e2, &e2);
        D3DXVECTOR3 n;
        D3DXVec3Cross(&n, &e1, &e2);
        const D3DXVECTOR3 rel(p.x - p0.x, p.y - p0.y, p.z - p0.z);
        // Swapping the plane's second and third points flips n and d together, so the offset stays
        // the same.
        const float d = D3DXVec3Dot(&rel, &n);
        return D3DXVECTOR3(-d * n.x, -d * n.y, -d * n.z);
    }
    default: return D3DXVECTOR3();
    }
}

void SetDirection(D3DXVECTOR4& dir, D3DXVECTOR3 v)
{
    D3DXVec3Normalize(&v, &v);
    // w is left alone: it is 0 from birth, which keeps translation out of the direction when it is
    // transformed.
    dir.x = v.x;
    dir.y = v.y;
    dir.z = v.z;
}

void ApplyParticleModifier(const ModifierRecord& m, ParticleRecord& p, float dt)
{
    float* pv = p.particleValues;
    const D3DXVECTOR3 o = NeedsForm(m) ? FormOffset(m, p.localPosition) : D3DXVECTOR3();
    float x = 0.0f;
    // A value axis is scaled by xMax, distance is taken as it is, and an axis beyond distance
    // leaves x at 0, where DECREASE gives yMax and INCREASE gives 0.
    if (m.axisX < MDFAXIS_PARTICLE_DISTANCE)
        x = pv[m.axisX] / m.xMax;
    else if (m.axisX == MDFAXIS_PARTICLE_DISTANCE)
        x = D3DXVec3Length(&o);
    float y = 0.0f;
    switch (m.formula) {
    case MODFML_DECREASE: y = (1.0f - x) * m.yMax; break;
    case MODFML_INCREASE: y = x * m.yMax; break;
    case MODFML_DIAGRAM: y = DiagramValue(m, x); break;
    case MODFML_CONST: y = m.yMax; break;
    default: break;
    }
    switch (m.axisY) {
    case MDFAXIS_PARTICLE_VORTEX: {
        D3DXVECTOR4 r;
        D3DXVec3Transform(&r, &o, &m.stepTurn);
        // The shift that this step's turn would give the offset, which points around the axis. It
        // is normalised, so it sets only the heading and y sets the strength.
        D3DXVECTOR3 c(r.x - o.x, r.y - o.y, r.z - o.z);
        D3DXVec3Normalize(&c, &c);
        const float k = y * dt * 0.01f;
        SetDirection(p.direction,
                     D3DXVECTOR3(p.direction.x + c.x * k, p.direction.y + c.y * k, p.direction.z + c.z * k));
        break;
    }
    case MDFAXIS_PARTICLE_ATTRACT: {
        D3DXVECTOR3 n;
        D3DXVec3Normalize(&n, &o);
        // Heavier particles turn less. This is the current mass, so a mass modifier earlier in the
        // list already counts: y = 2, mass 4 and dt = 10 give k = 5.
        const float k = (y / pv[MDFAXIS_PARTICLE_MASS]) * dt;
        SetDirection(p.direction,
                     D3DXVECTOR3(p.direction.x + n.x * k, p.direction.y + n.y * k, p.direction.z + n.z * k));
        break;
    }
    case MDFAXIS_PARTICLE_SIZE:
        pv[MDFAXIS_PARTICLE_SIZEX] *= y;
        pv[MDFAXIS_PARTICLE_SIZEY] *= y;
        break;
    // Modifiers multiply, so several on one axis combine: a speed of 10 under two factors of 0.5
    // becomes 2.5.
    default: pv[m.axisY] *= y; break;
    }
}

void UpdateParticle(ParticleRecord& p, float dt, const std::vector<ModifierPtr>& mods, const D3DXMATRIX* follow)
{
    p.relativeAge = p.age / p.life;
    float* pv = p.particleValues;
    const float* bv = p.baseValues;
    // Starting again from the base values keeps the modifiers' factors from piling up step after
    // step. Red, green and blue are not reset here because the caller has just looked them up.
    pv[MDFAXIS_PARTICLE_SPEED] = bv[MDFAXIS_PARTICLE_SPEED];
    pv[MDFAXIS_PARTICLE_MASS] = bv[MDFAXIS_PARTICLE_MASS];
    pv[MDFAXIS_PARTICLE_SIZE] = bv[MDFAXIS_PARTICLE_SIZE];
    pv[MDFAXIS_PARTICLE_ALPHA] = bv[MDFAXIS_PARTICLE_ALPHA];
    pv[MDFAXIS_PARTICLE_SPIN] = bv[MDFAXIS_PARTICLE_SPIN];
    pv[MDFAXIS_PARTICLE_SIZEX] = bv[MDFAXIS_PARTICLE_SIZEX];
    pv[MDFAXIS_PARTICLE_SIZEY] = bv[MDFAXIS_PARTICLE_SIZEY];
    pv[MDFAXIS_PARTICLE_AGE] = p.relativeAge;
    if (follow)
        p.transform = *follow;
    for (const ModifierPtr& m : mods)
        if (Applies(*m))
            ApplyParticleModifier(*m, p, dt);
    // Mass and speed are read after the modifiers so that their changes count. Direction (1,0,0),
    // speed 10, mass 2 and dt = 0.1 move the particle by 0.5.
    const float invMass = 1.0f / pv[MDFAXIS_PARTICLE_MASS];
    const float speed = pv[MDFAXIS_PARTICLE_SPEED];
    p.localPosition.x += invMass * (p.direction.x * dt * speed);
    p.localPosition.y += invMass * (p.direction.y * dt * speed);
    p.localPosition.z += invMass * (p.direction.z * dt * speed);
    D3DXVec4Transform(&p.worldPosition, &p.localPosition, &p.transform);
    D3DXVec4Transform(&p.worldDirection, &p.direction, &p.transform);
    p.rotation += pv[MDFAXIS_PARTICLE_SPIN] * dt;
    p.age += dt;
    // The particle still makes its last move and is counted as live in this step; the next step
    // decides whether it is removed.
    if (p.age > p.life)
        p.alive = false;
}

// tp and n are the emitter's, taken once a step: the particle's stores
// would otherwise make the compiler read them again for every particle.
void AnimateTexture(const TextureParam& tp, int32_t n, ParticleRecord& p, float dt)
{
    if (n > 0) {
        // A single frame has nothing to blend with: q is 0 at every age.
        float q = n == 1 ? 0.0f : Frac(tp.animSpeed * p.relativeAge) * static_cast<float>(n - 1);
        // A life of 0 makes relativeAge NaN or infinite, and q with it.
        if (!std::isfinite(q))
            q = 0.0f;
        // At most one advance per step. With 5 frames, animSpeed 2 and relativeAge 0.3, q is 0.6 *
        // 4 = 2.4, so a counter of 0, 1 or 2 advances and 3 waits; frameBlend is then 0.4.
        if (p.frameCounter <= TruncToInt(q)) {
            if (tp.animMode == 0 || tp.animMode == 3) {
                p.frameA = p.frameB;
                p.frameB = p.frameB + 1 >= n ? 0 : p.frameB + 1;
            } else if (tp.animMode == 1) {
                p.frameA = p.frameB;
                p.frameB = RandomDraw() % n;
            }
            ++p.frameCounter;
        }
        p.frameBlend = n == 1 ? 0.0f : Frac(q);
    }
    // Still textures keep their place; a scroll is wrapped as it moves, so
    // one that does not move has nothing to wrap.
    if (tp.scrollSpeedU == 0.0f && tp.scrollSpeedV == 0.0f)
        return;
    p.scrollU += tp.scrollSpeedU * dt;
    p.scrollV += tp.scrollSpeedV * dt;
    if (p.scrollU > 1.0f)
        p.scrollU = Frac(p.scrollU);
    if (p.scrollV > 1.0f)
        p.scrollV = Frac(p.scrollV);
}

} // namespace

void UpdateEmitter(EmitterRecord& e, float dt, float timeline, const D3DXMATRIX& parent, float scale,
                   bool birthsAllowed, int depth)
{
    float* cv = e.currentValues;
    // Modifiers work on this copy, so the configured values survive the step. The time value is
    // set before emitterTime advances, so an emitter starting at 0 sees 0 in its first step.
    for (int i = 0; i < MDFAXIS_EMITTER_TIME; ++i)
        cv[i] = e.values[i];
    cv[MDFAXIS_EMITTER_TIME] = e.emitterTime / timeline;

    // Uses the unmodified values: a longest life of 2000, a timeline of 1000 and a rate of 50 give
    // 150. With a sub-emitter the full maxParticles applies, since dead particles can stay in the
    // list for their copies.
    const float budget = (e.values[MDFAXIS_EMITTER_LIFEMAX] + timeline) * e.values[MDFAXIS_EMITTER_RATE] * 0.001f;
    e.particleBudget = TruncToInt(budget);
    if (e.particleBudget > e.maxParticles || e.subEmitter)
        e.particleBudget = e.maxParticles;

    for (const ModifierPtr& m : e.emitModifiers)
        if (m->active)
            ApplyEmitterModifier(*m, cv);
    // The scale has to follow the modifiers, which overwrite these values and would discard it.
    cv[MDFAXIS_EMITTER_SPEEDMIN] *= scale;
    cv[MDFAXIS_EMITTER_SPEEDMAX] *= scale;
    cv[MDFAXIS_EMITTER_SIZEMIN] *= scale;
    cv[MDFAXIS_EMITTER_SIZEMAX] *= scale;
    e.emitterTime += dt;

    e.parentTransform = parent;
    D3DXMATRIX local = e.localTransform;
    // Only the translation row is scaled; the rotation part stays as it is.
    for (int i = 0; i < 3; ++i)
        local.m[3][i] *= scale;
    D3DXMatrixMultiply(&e.worldTransform, &local, &parent);
    D3DXMATRIX form;
    // A local transform that cannot be inverted, such as one with a zero axis, leaves the form
    // points scaled but otherwise unmoved.
    if (!D3DXMatrixInverse(&form, nullptr, &local))
        form = IdentityMatrix();
    for (const ModifierPtr& m : e.partModifiers)
        if (m->active)
            PrepareModifier(*m, form, scale, dt);

    // A sub-emitter cycle nests copies; below the depth cap none is born.
    if (birthsAllowed && depth < kMaxSubEmitterDepth) {
        e.birthAccumulator += cv[MDFAXIS_EMITTER_RATE] * dt * 0.001f;
        int32_t n = TruncToInt(e.birthAccumulator);
        // Rounds to the nearest count, with an exact half going down. At rate 100 and dt = 16 the
        // accumulator gains 1.6 a step: 1.6 gives 2 births in all, and 3.2 gives 3, so one more.
        if (e.birthAccumulator - static_cast<float>(n) > 0.5f && n < INT32_MAX)
            n += 1;
        if (n > e.particleBudget)
            n = e.particleBudget;
        while (e.bornCount < n) {
            SpawnParticle(e, depth);
            // Counted even if SpawnParticle refused, so the loop is sure to end.
            e.bornCount += 1;
        }
    }

    e.liveTotal = 0;
    e.liveCount = 0;
    const D3DXMATRIX* follow = (e.flags & EMITTERFLAGS_FOLLOW) ? &e.worldTransform : nullptr;
    const D3DXMATRIX identity = IdentityMatrix();
    const TextureParam textureParam = e.textureParam;
    const int32_t frames = static_cast<int32_t>(e.textures.size());
    // One pass that keeps the order: removed particles are skipped and the
    // rest move down, as erasing them one by one would.
    auto& parts = e.particles;
    size_t keep = 0;
    for (size_t read = 0; read < parts.size(); ++read) {
        ParticleRecord& p = parts[read];
        bool remove = false;
        if (p.alive) {
            // The colour follows the relativeAge of the previous step, as UpdateParticle works out
            // the new one only afterwards.
            ColorLookup(e, p.relativeAge, &p.particleValues[MDFAXIS_PARTICLE_RED],
                        &p.particleValues[MDFAXIS_PARTICLE_GREEN], &p.particleValues[MDFAXIS_PARTICLE_BLUE]);
            UpdateParticle(p, dt, e.partModifiers, follow);
            AnimateTexture(textureParam, frames, p, dt);
            ++e.liveTotal;
            ++e.liveCount;
        } else if (p.subEmitterInstance && p.subEmitterInstance->liveTotal != 0) {
            ++e.liveTotal;
            ++e.liveCount;
        } else {
            p.subEmitterInstance.reset();
            // The test keeps bornCount from going below zero; at zero the entry stays in the list.
            remove = e.bornCount > 0;
        }
        if (remove) {
            e.bornCount -= 1;
            // Lowering both counters frees one place without creating a birth debt: at budget 10,
            // counts of 10 and 14 become 9 and 13, and the next step can give one birth.
            e.birthAccumulator -= 1.0f;
            continue;
        }
        // After this p may be moved from, so the code below uses kept.
        if (keep != read)
            parts[keep] = std::move(p);
        ParticleRecord& kept = parts[keep++];
        if (EmitterRecord* copy = kept.subEmitterInstance.get()) {
            copy->parentTransform = identity;
            copy->localTransform = e.worldTransform;
            // The nested call multiplies the translation by scale again, so it is divided out
            // here: at scale 2, a world x of 6 is stored as 3 and comes back as 6.
            copy->localTransform.m[3][0] = kept.worldPosition.x / scale;
            copy->localTransform.m[3][1] = kept.worldPosition.y / scale;
            copy->localTransform.m[3][2] = kept.worldPosition.z / scale;
            copy->localTransform.m[3][3] = kept.worldPosition.w;
            // The particle's life serves as the copy's timeline. Once the particle is dead the
            // copy gives no more births, but its remaining particles play out.
            UpdateEmitter(*copy, dt, kept.life, identity, scale, kept.alive, depth + 1);
            e.liveCount += copy->liveTotal;
        }
    }
    // Drops the tail of removed and moved-from entries.
    parts.resize(keep);
}

} // namespace flume
