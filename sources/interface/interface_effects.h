#pragma once
// The particle effects scripts start over the in-game interface, each under
// an id (1 or more) a script stops it by; an effect whose emitters have all
// gone leaves with its object.

#include "basic/source/critical_section.h"
#include "graphics/source/directx/vector.h"

#include <cstdint>
#include <string>
#include <vector>

class cGameParticles;
class cSceneObject;
class IEmitterGroup;

class cInterfaceEffects {
public:
    // The effects' objects are made under the parent.
    explicit cInterfaceEffects(cSceneObject* parent) : mParent(parent) {}

    // The id, or -1 without such an effect.
    int32_t Spawn(const std::string& name, const cVector3& position, bool loop, float scale);
    // The id the next effect takes, kept for an effect a loader thread's
    // script asks for and the main thread starts later with SpawnAs.
    // Any thread.
    int32_t ReserveId();
    // Starts an effect under a reserved id; false without such an effect.
    bool SpawnAs(int32_t id, const std::string& name, const cVector3& position, bool loop, float scale);
    void Stop(int32_t id);
    // Effects that have ended go.
    void Update();
    // Forgets every effect; their objects go with the parent.
    void Clear() { mEffects.clear(); }

private:
    struct Effect {
        cGameParticles* object;
        IEmitterGroup* group;
        uint32_t groupId;
        int32_t effectId;
    };

    cSceneObject* mParent;
    cCriticalSection mLock; // guards mCounter
    int32_t mCounter = 1;
    std::vector<Effect> mEffects;
};
