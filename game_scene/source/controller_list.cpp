/*
 * Updates an object's own controllers and carries commands and queries down its subtree. Two
 * recursive walks do the work: the query walk stops at the first match and skips hidden children
 * with all below them, while the command walk reaches every controller. A clip filter on top of
 * the command walk acts only where that clip is selected. Only pointers are kept, so a controller
 * must be removed before it is destroyed.
 */
#include "game_scene/source/controller_list.h"

#include "game_scene/source/controller.h"
#include "game_scene/source/motion_controller.h"
#include "game_scene/source/scene_object.h"

#include <algorithm>

namespace {

// Queries: the owner's list, then the visible children, first true wins.
template <class Test>
bool AnyInVisibleSubtree(const cSceneObject* object, Test test)
{
    // The starting object's own visible flag is not tested, only those of the objects below it.
    const cControllerList& list = object->GetControllers();
    for (uint32_t i = 0; i < list.GetCount(); ++i)
        if (test(*list.Get(i)))
            return true;
    for (const cSceneObject* child : object->GetChildList().GetChildren())
        if (child->IsVisible() && AnyInVisibleSubtree(child, test))
            return true;
    return false;
}

// Commands and the duration scans: every controller of the subtree, own
// first, then the children in order.
template <class Action>
void ForSubtree(cSceneObject* object, Action action)
{
    cControllerList& list = object->GetControllers();
    for (uint32_t i = 0; i < list.GetCount(); ++i)
        action(*list.Get(i));
    // The child vector is iterated directly, so an action must not add or remove children of an
    // object being walked.
    for (cSceneObject* child : object->GetChildList().GetChildren())
        ForSubtree(child, action);
}

template <class Action>
void ForSubtreeClip(cSceneObject* object, cNameId clip, Action action)
{
    ForSubtree(object, [&](cController& c) {
        if (c.GetClip() == clip)
            action(c);
    });
}

} // namespace

cControllerList::cControllerList(cSceneObject* owner) : mOwner(owner)
{
    mControllers.Reserve(2);
}

void cControllerList::Add(cController* controller)
{
    if (!controller || Contains(controller))
        return;
    const uint32_t count = mControllers.GetCount();
    mControllers.Reserve(count + 1);
    mControllers[count] = controller;
    mControllers.SetCount(count + 1);
}

void cControllerList::Remove(cController* controller)
{
    uint32_t count = mControllers.GetCount();
    for (uint32_t i = 0; i < count;) {
        if (mControllers[i] == controller) {
            // i stays put, because the entry moved in has not been tested yet. Removing A from
            // [A,B,A]: slot 0 gets A again, then B, and the count ends at 1. The order of the rest
            // can change.
            mControllers[i] = mControllers[count - 1];
            --count;
        } else {
            ++i;
        }
    }
    mControllers.SetCount(count);
}

bool cControllerList::Contains(const cController* controller) const
{
    return std::find(mControllers.begin(), mControllers.end(), controller) != mControllers.end();
}

void cControllerList::UpdateOwn(float dt)
{
    // A controller may remove itself while it runs; the count is read again
    // at every step.
    for (uint32_t i = 0; i < mControllers.GetCount(); ++i)
        mControllers[i]->Update(dt);
}

bool cControllerList::IsAnyPlaying() const
{
    return AnyInVisibleSubtree(mOwner, [](const cController& c) { return c.TestFlags(cController::kPlaying); });
}

bool cControllerList::IsPlaying(cNameId clip) const
{
    // Both must hold for the same controller, so a clip that is selected but stopped does not
    // count.
    return AnyInVisibleSubtree(
        mOwner, [clip](const cController& c) { return c.TestFlags(cController::kPlaying) && c.GetClip() == clip; });
}

bool cControllerList::IsCurrent(cNameId clip) const
{
    return AnyInVisibleSubtree(mOwner, [clip](const cController& c) { return c.GetClip() == clip; });
}

cNameId cControllerList::GetCurrentClip() const
{
    for (const cController* c : mControllers)
        if (c->GetClip() != cNameId())
            return c->GetClip();
    return kNameDefault;
}

float cControllerList::GetMaxDuration() const
{
    float longest = 0.0f;
    ForSubtree(mOwner, [&](cController& c) { longest = std::max(longest, c.GetDuration()); });
    return longest;
}

float cControllerList::GetClipDuration(cNameId clip) const
{
    float longest = 0.0f;
    // The filter leaves controllers with this clip selected, so GetDuration is its duration; one
    // that merely stores a duration for it adds nothing.
    ForSubtreeClip(mOwner, clip, [&](cController& c) { longest = std::max(longest, c.GetDuration()); });
    return longest;
}

// Not filtered by clip: a controller has to be reached whatever it has selected now.
void cControllerList::Play(cNameId clip)
{
    ForSubtree(mOwner, [clip](cController& c) { c.Play(clip); });
}

void cControllerList::Stop(cNameId clip)
{
    ForSubtreeClip(mOwner, clip, [](cController& c) { c.Stop(); });
}

void cControllerList::StopAll()
{
    ForSubtree(mOwner, [](cController& c) { c.Stop(); });
}

void cControllerList::Resume(cNameId clip)
{
    ForSubtreeClip(mOwner, clip, [](cController& c) { c.Resume(); });
}

void cControllerList::ResumeAll()
{
    ForSubtree(mOwner, [](cController& c) { c.Resume(); });
}

void cControllerList::SetTime(cNameId clip, float seconds)
{
    ForSubtreeClip(mOwner, clip, [seconds](cController& c) { c.SetTime(seconds); });
}

void cControllerList::SetPosition(cNameId clip, float fraction)
{
    ForSubtreeClip(mOwner, clip, [fraction](cController& c) { c.SetPosition(fraction); });
}

void cControllerList::SetReverse(cNameId clip, bool reverse)
{
    ForSubtreeClip(mOwner, clip, [reverse](cController& c) { c.SetReverse(reverse); });
}

// Reaches controllers with another clip selected too, as the value is stored per clip name;
// cCursor::SetCursor relies on this to set the duration before Play.
void cControllerList::SetDuration(cNameId clip, float seconds)
{
    ForSubtree(mOwner, [clip, seconds](cController& c) { c.SetDuration(clip, seconds); });
}

void cControllerList::SetLoop(cNameId clip, bool loop)
{
    ForSubtree(mOwner, [clip, loop](cController& c) { c.SetLoop(clip, loop); });
}

void cControllerList::RebaseMotions(bool recursive)
{
    // The local matrix is read here, so set it first. An object without a motion controller is
    // passed over, but a recursive call still visits its children.
    if (cMotionController* motion = mOwner->GetMotion())
        motion->SetBase(mOwner->GetTransform().GetLocalMatrix());
    if (recursive)
        for (cSceneObject* child : mOwner->GetChildList().GetChildren())
            child->GetControllers().RebaseMotions(true);
}
