#pragma once

#include "game_scene/source/scene_object.h"
#include "graphics/source/directx/vector.h"
#include "sound/source/dsound/snd_resource.h"

#include <string>

// The interned type key "rotation".
const cNameId& GetRotationTypeKey();

// Turns an object with the mouse by driving the position of its motion
// clip "rotate" (one turn over the clip). Pressed where several overlap,
// the nearest (smallest world z) takes the drag; one control drags at a
// time in the whole program. In ring mode the ring keeps the angle of the
// press plus the angle swept since; otherwise the object points at the
// mouse. Properties "angle", "ring", "release_snd" (played when a drag
// ends).
class cRotation : public cSceneObject {
public:
    cRotation(cNameId name, cSceneObject* parent);
    // A control deleted while it drags stops the drag.
    ~cRotation() override;

    void OnLoad() override;
    cNameId GetType() const override { return GetRotationTypeKey(); }
    bool ProcessInput() override;

    void SetReleaseSound(const std::string& name);
    float GetAngle() const { return mAngle; }
    const cVector3& GetReference() const { return mReference; }

    // The control being dragged, or null.
    static cRotation* GetActive();

private:
    void Drag(const cVector3& mouse);

    cVector3 mLastPoint;
    cVector3 mReference;
    float mAngle = 0.0f;
    bool mRing = false;
    cSndResourceHandle mReleaseSound;
};

// Degrees into [0, 360).
float WrapDegrees(float degrees);
