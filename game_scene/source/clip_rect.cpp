/*
 * Gives a subtree its own clipping by swapping the camera in the render context. The constructor
 * copies the scene camera, SetModel sets the local box, and Collect turns the current world box
 * into that camera's clip box before the children are collected.
 */
#include "game_scene/source/clip_rect.h"

#include "basic/source/property_registration.h"
#include "game_scene/source/camera_object.h"
#include "game_scene/source/game_scene.h"
#include "game_scene/source/model_lookup.h"

const cNameId& GetClipRectTypeKey()
{
    static const cNameId id("clip_rect");
    return id;
}

cClipRect::cClipRect(cNameId name, cSceneObject* parent) : cSceneObject(name, parent)
{
    // Loader threads make these too: the scene camera is only read.
    if (cCameraObject* camera = cGameScene::GetInstance()->GetCamera())
        mCamera.CopyFrom(camera->GetCamera());
    RegisterNameCallbackProperty(GetProperties(), "model", this, nullptr, &cClipRect::SetModel);
}

void cClipRect::SetModel(const cQualifiedName& name)
{
    cBoundingBox box;
    if (FindModelItemBox(name, box))
        GetCollision().SetLocalBox(box);
}

void cClipRect::Collect(cRenderList& list, const cRenderContext** context)
{
    cCollision& collision = GetCollision();
    // Recomputed only when marked stale; the update clears the flag.
    if (GetTransform().GetDirty() & cTransformNode::kWorldBoxDirty)
        collision.UpdateWorldBox();
    mCamera.SetClipBox(true, collision.GetWorldBox());
    mContext = **context;
    // mCamera is a member, so this pointer outlives the call.
    mContext.camera = &mCamera;
    // A pointer of its own: the caller's context stays as it was.
    const cRenderContext* own = &mContext;
    cSceneObject::Collect(list, &own);
}
