/*
 * Lets the mouse drag child objects about. ProcessInput runs as a small state machine around
 * mPicked: a press chooses a child, later calls with the button held move it, and release lets it
 * go. The picked pointer is borrowed, so it is checked against the current child list before use.
 * SetModel is separate and merely gives the manager a collision box.
 */
#include "sources/objects/trash_manager.h"

#include "basic/source/property_registration.h"
#include "game_scene/source/game_scene.h"
#include "game_scene/source/mouse_button.h"
#include "graphics/source/directx/gscene_item_ref.h"
#include "sources/objects/mouse_box.h"

#include <algorithm>

const cNameId& GetTrashManagerTypeKey()
{
    static const cNameId id("trash_manager");
    return id;
}

cTrashManager::cTrashManager(cNameId name, cSceneObject* parent) : cSceneObject(name, parent)
{
    RegisterTextCallbackProperty(GetProperties(), "model", this, nullptr, &cTrashManager::SetModel);
}

cNameId cTrashManager::GetType() const
{
    return GetTrashManagerTypeKey();
}

void cTrashManager::SetModel(const std::string& text)
{
    cGSceneItemRef item;
    const cGSceneItemRecord* record = item.SetByName(cQualifiedName(text));
    // An unknown item returns here, before the box or the dirty flags are touched.
    if (!record)
        return;
    const float* b = record->box;
    GetCollision().SetLocalBox(cBoundingBox(cVector3(b[0], b[1], b[2]), cVector3(b[3], b[4], b[5])));
    // Boxes derived from the old collision box are now stale, so they are marked for
    // recalculation.
    GetTransform().MarkDirty(cTransformNode::kWorldBoxDirty | cTransformNode::kBoxDirty |
                             cTransformNode::kDepthBoxDirty);
}

bool cTrashManager::ProcessInput()
{
    const cMouseButton mouse = ReadPrimaryButton();
    if (mouse.pressed) {
        // Cleared first, so a press that hits no child ends up with nothing picked.
        mPicked = nullptr;
        for (cSceneObject* child : GetChildList().GetChildren()) {
            if (!child->HasFlags(kVisible | kEnabled) || !IsMouseOverBox(child))
                continue;
            // Nearer means a smaller z; the earlier child wins a tie.
            if (!mPicked ||
                child->GetTransform().GetWorldMatrix()(3, 2) < mPicked->GetTransform().GetWorldMatrix()(3, 2))
                mPicked = child;
        }
        // The press only selects; moving starts with the next call that finds the button still
        // down.
        return false;
    }
    // A picked child deleted since the press is no longer among the
    // children; it is dropped rather than touched.
    if (mPicked && !IsChild(mPicked))
        mPicked = nullptr;
    if (mPicked && mouse.down) {
        const cRay& ray = cGameScene::GetInstance()->GetMouseRay();
        cMatrix world;
        // The ray's origin gives x and y while the child keeps its depth: origin (120, 80) and a
        // child at z 5 give (120, 80, 5).
        world.Translation({ray.origin.x, ray.origin.y, mPicked->GetTransform().GetWorldMatrix()(3, 2)});
        mPicked->GetTransform().SetWorldMatrix(world);
        return false;
    }
    // Reached when the button is up or nothing is picked; the child stays where the last move put
    // it.
    mPicked = nullptr;
    return false;
}

bool cTrashManager::IsChild(const cSceneObject* object) const
{
    const std::vector<cSceneObject*>& children = GetChildList().GetChildren();
    // Compares addresses without dereferencing object, so a pointer to a deleted child can be
    // passed.
    return std::find(children.begin(), children.end(), object) != children.end();
}
