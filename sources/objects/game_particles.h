#pragma once

#include "game_scene/source/scene_object.h"

#include <cstdint>
#include <string>

class cEmitterComponent;
class IEmitterGroup;

// A scene object showing an effect of the particle library, made for
// "particles". Its properties, read once the description is applied:
// "effect" (the template), "onStart" (the clip that starts it; "close" also
// keeps the component out of the controller list), "offset" (ms after the
// start clip) and "repeat" ("min,max" ms: start again that long after the
// copy ended).
class cGameParticles : public cSceneObject {
public:
    cGameParticles(cNameId name, cSceneObject* parent);

    // Reads the properties and makes the component (replacing an earlier
    // one).
    void OnLoad() override { ApplyProperties(); }
    void ApplyProperties();
    cNameId GetType() const override;
    // The scene object's update, then the running copy follows the object.
    void Update(float dt) override;
    // Only the component: the particles carry their own world matrices.
    void Render() override;
    // The subtree's controllers, then the component.
    void PlayAnimation(cNameId clip) override;
    virtual const char* GetTypeName() const { return "particles"; }

    // The component's stop; false.
    bool Stop();
    // The component's CancelRestart: a start or respawn that is pending
    // does not happen.
    void CancelRestart();
    // The running copy, its id written when asked; null when none.
    IEmitterGroup* GetEmitterGroup(uint32_t* id = nullptr) const;
    // Plays the clip on the controller list, then starts the effect at once
    // when the name is the start clip.
    void Play(const std::string& name, float scale, bool loop);

    // Null until ApplyProperties.
    cEmitterComponent* GetEmitterComponent() const;

private:
    bool mFollow = true;
};

const cNameId& GetGameParticlesTypeKey();

// The "repeat" value as "%d,%d" reads it: what does not scan keeps its
// value.
void ParseRepeatPair(const std::string& text, int& minimum, int& maximum);
