/*
 * Hit tests that bring the mouse ray into the object's local space, where its collision data lies;
 * a null object is never hit.
 */
#include "sources/objects/mouse_box.h"

#include "game_scene/source/scene_object.h"

bool IsMouseOverBox(cSceneObject* object)
{
    if (!object)
        return false;
    const cRay ray = object->GetTransform().GetLocalMouseRay();
    return object->GetCollision().GetLocalBox().IntersectsSegment(ray);
}

bool IsMouseOverShape(cSceneObject* object)
{
    return object && object->GetCollision().HitTest(object->GetTransform().GetLocalMouseRay());
}
