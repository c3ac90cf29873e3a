#include "flume/source/emitter.h"
#include "flume/source/random.h"

#include <cmath>

namespace flume {
namespace {

float Lerp(float a, float b, float r)
{
    return (b - a) * r + a;
}

float Offset()
{
    return static_cast<float>(RandomDraw() % 1000 - 501) * 0.01f;
}

constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoOverPi = 0.63661975f;

} // namespace

D3DXVECTOR3 RandomConeDirection(const D3DXVECTOR3& d, float aMin, float aMax)
{
    const float ax = std::fabs(d.x), ay = std::fabs(d.y), az = std::fabs(d.z);
    D3DXVECTOR3 p;
    // A random vector perpendicular to d, solved for d's largest component;
    // on a tie every matching test runs and the last one wins.
    if (ax >= ay && ax >= az) {
        p.y = Offset();
        p.z = Offset();
        p.x = -(d.z * p.z + p.y * d.y) / d.x;
    }
    if (ay >= ax && ay >= az) {
        p.x = Offset();
        p.z = Offset();
        p.y = -(d.x * p.x + d.z * p.z) / d.y;
    }
    if (az >= ax && az >= ay) {
        p.x = Offset();
        p.y = Offset();
        p.z = -(d.x * p.x + d.y * p.y) / d.z;
    }
    D3DXVec3Normalize(&p, &p);
    const float a = static_cast<float>(RandomDraw() % 860 + 70) * 0.001f * (aMax - aMin) + aMin;
    // A linear blend between the unit vectors, normalised: d at 0, p at pi/2, -d at pi.
    D3DXVECTOR3 v;
    if (a <= kHalfPi) {
        const float t = a * kTwoOverPi;
        v = D3DXVECTOR3(d.x + (p.x - d.x) * t, d.y + (p.y - d.y) * t, d.z + (p.z - d.z) * t);
    } else {
        const float t = (a - kHalfPi) * kTwoOverPi;
        v = D3DXVECTOR3(p.x + (-d.x - p.x) * t, p.y + (-d.y - p.y) * t, p.z + (-d.z - p.z) * t);
    }
    D3DXVec3Normalize(&v, &v);
    return v;
}

bool SpawnParticle(EmitterRecord& e, int depth)
{
    if (e.formPoints.empty() || static_cast<int64_t>(e.particles.size()) >= e.particleBudget)
        return false;
    e.particles.emplace_back();
    ParticleRecord& p = e.particles.back();
    const float* cv = e.currentValues;

    const size_t k = static_cast<size_t>(RandomDraw()) % e.formPoints.size();
    p.transform = e.worldTransform;
    p.localPosition = e.formPoints[k];
    // Without a direction for this point the cone serves.
    const bool pointDir = (e.flags & EMITTERFLAGS_POINTDIRS) && k < e.formDirections.size();
    D3DXVECTOR4 d =
        pointDir ? e.formDirections[k] : D3DXVECTOR4(e.coneDirection.x, e.coneDirection.y, e.coneDirection.z, 0.0f);
    D3DXVec4Normalize(&d, &d);
    const D3DXVECTOR3 dir =
        RandomConeDirection(D3DXVECTOR3(d.x, d.y, d.z), cv[MDFAXIS_EMITTER_ANGLEMIN], cv[MDFAXIS_EMITTER_ANGLEMAX]);
    p.direction = D3DXVECTOR4(dir.x, dir.y, dir.z, 0.0f);

    const float size = Lerp(cv[MDFAXIS_EMITTER_SIZEMIN], cv[MDFAXIS_EMITTER_SIZEMAX], RandomFraction());
    p.baseValues[MDFAXIS_PARTICLE_SIZEX] = size;
    p.baseValues[MDFAXIS_PARTICLE_SIZEY] = size;
    p.baseValues[MDFAXIS_PARTICLE_MASS] =
        Lerp(cv[MDFAXIS_EMITTER_MASSMIN], cv[MDFAXIS_EMITTER_MASSMAX], RandomFraction());
    p.rotation = Lerp(cv[MDFAXIS_EMITTER_ROTATIONMIN], cv[MDFAXIS_EMITTER_ROTATIONMAX], RandomFraction());
    if (e.renderMode == PARTRENDERMODE_SPIN)
        p.rotation += e.spinAngle;
    p.baseValues[MDFAXIS_PARTICLE_SPIN] =
        Lerp(cv[MDFAXIS_EMITTER_SPINMIN], cv[MDFAXIS_EMITTER_SPINMAX], RandomFraction());
    const float lifeFraction = RandomFraction(); // drawn even when the range is empty
    const float lifeMin = cv[MDFAXIS_EMITTER_LIFEMIN], lifeMax = cv[MDFAXIS_EMITTER_LIFEMAX];
    p.life = std::fabs(lifeMax - lifeMin) > 0.001f ? Lerp(lifeMin, lifeMax, lifeFraction) : lifeMax;
    p.baseValues[MDFAXIS_PARTICLE_SPEED] =
        Lerp(cv[MDFAXIS_EMITTER_SPEEDMIN], cv[MDFAXIS_EMITTER_SPEEDMAX], RandomFraction());

    p.alive = true;
    p.age = 0;
    p.relativeAge = 0;
    p.baseValues[MDFAXIS_PARTICLE_ALPHA] = 1.0f;
    p.baseValues[MDFAXIS_PARTICLE_RED] = 1.0f;
    p.baseValues[MDFAXIS_PARTICLE_GREEN] = 1.0f;
    p.baseValues[MDFAXIS_PARTICLE_BLUE] = 1.0f;
    // With no texture names there is no frame to pick: frames stay 0.
    if (e.textureParam.animMode != 0 && !e.textures.empty()) {
        p.frameA = p.frameB = static_cast<int32_t>(static_cast<size_t>(RandomDraw()) % e.textures.size());
    }

    // Nested copies stop short of the depth at which they could no longer
    // give births, so a sub-emitter cycle ends there.
    const EmitterRecord* sub = RecordOf(e.subEmitter);
    if (sub && depth + 1 < kMaxSubEmitterDepth) {
        EmitterPtr copy = NewBareEmitter();
        CopyEmitterInto(*sub, *copy);
        D3DXMatrixTranslation(&copy->localTransform, p.localPosition.x, p.localPosition.y, p.localPosition.z);
        p.subEmitterInstance = std::move(copy);
    }
    return true;
}

} // namespace flume
