#pragma once

#include "basic/source/name_table.h"
#include "basic/source/pod_array.h"

class cController;
class cSceneObject;

// A scene object's controllers. Its update drives the owner's own
// controllers; the named commands reach every controller of the owner's
// subtree, visible or not; the queries see the owner and its visible
// children only (the own visible flag tested at each level). The list owns
// no controller: the motion controller, the components and game objects add
// and remove themselves.
class cControllerList {
public:
    explicit cControllerList(cSceneObject* owner);
    ~cControllerList() = default;
    cControllerList(const cControllerList&) = delete;
    cControllerList& operator=(const cControllerList&) = delete;

    // Own list only. Add ignores a controller already present and grows the
    // array to exactly the new count; Remove replaces each occurrence by the
    // last entry and never shrinks the array.
    void Add(cController* controller);
    void Remove(cController* controller);
    bool Contains(const cController* controller) const;
    uint32_t GetCount() const { return mControllers.GetCount(); }
    cController* Get(uint32_t index) const { return mControllers[index]; }

    // Runs Update on the own controllers in list order.
    void UpdateOwn(float dt);

    // Queries.
    bool IsAnyPlaying() const;
    bool IsPlaying(cNameId clip) const;
    bool IsCurrent(cNameId clip) const;
    // Own list only: the clip of the first controller that has one, else
    // the id of "default".
    cNameId GetCurrentClip() const;
    // Whole subtree, at least 0.
    float GetMaxDuration() const;
    float GetClipDuration(cNameId clip) const;

    // Commands.
    void Play(cNameId clip);
    void Stop(cNameId clip);
    void StopAll();
    void Resume(cNameId clip);
    void ResumeAll();
    void SetTime(cNameId clip, float seconds);
    void SetPosition(cNameId clip, float fraction);
    void SetReverse(cNameId clip, bool reverse);
    void SetDuration(cNameId clip, float seconds);
    void SetLoop(cNameId clip, bool loop);
    // Rebases the owner's motion controller on its current local matrix.
    void RebaseMotions(bool recursive);

private:
    cSceneObject* mOwner;
    cPodArray<cController*> mControllers;
};
