/*
 * Walks an emitter's particles one per call, copying each into the caller's ParticleData.
 * GetFirstParticle rewinds the cursor kept in the record and GetNextParticle moves it on, so an
 * emitter supports one walk at a time.
 */
#include "flume/source/records.h"

using namespace flume;

bool IEmitter::GetFirstParticle(ParticleData* out)
{
    mRecord->particleCursor = 0;
    if (mRecord->liveTotal == 0)
        return false;
    return GetNextParticle(out);
}

bool IEmitter::GetNextParticle(ParticleData* out)
{
    EmitterRecord& e = *mRecord;
    while (e.particleCursor < e.particles.size()) {
        const ParticleRecord& p = e.particles[e.particleCursor++];
        // A dead particle that still holds a sub-emitter is returned too, with alive false, so the
        // caller can still reach that sub-emitter's particles.
        if (!p.alive && !p.subEmitterInstance)
            continue;
        out->position = D3DXVECTOR3(p.worldPosition.x, p.worldPosition.y, p.worldPosition.z);
        out->direction = D3DXVECTOR3(p.worldDirection.x, p.worldDirection.y, p.worldDirection.z);
        out->r = p.particleValues[MDFAXIS_PARTICLE_RED];
        out->g = p.particleValues[MDFAXIS_PARTICLE_GREEN];
        out->b = p.particleValues[MDFAXIS_PARTICLE_BLUE];
        out->a = p.particleValues[MDFAXIS_PARTICLE_ALPHA];
        out->sizeX = p.particleValues[MDFAXIS_PARTICLE_SIZEX];
        out->sizeY = p.particleValues[MDFAXIS_PARTICLE_SIZEY];
        out->rotation = p.rotation;
        out->scrollU = p.scrollU;
        out->scrollV = p.scrollV;
        out->alive = p.alive;
        out->frameBlend = p.frameBlend;
        out->frameA = p.frameA;
        out->frameB = p.frameB;
        out->subEmitter = p.subEmitterInstance ? &p.subEmitterInstance->handle : nullptr;
        return true;
    }
    return false;
}
