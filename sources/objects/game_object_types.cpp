/*
 * Ties the game's scene-object classes to the type keys under which the scene looks up factories.
 * One function does all the work: it fetches the scene and hands it a key with a creation function
 * for each class, so a new type needs a line here before the scene can make it by key.
 */
#include "sources/objects/game_object_types.h"

#include "game_scene/source/game_scene.h"
#include "sources/interface/inventory_slot.h"
#include "sources/objects/billboard.h"
#include "sources/objects/button_ex.h"
#include "sources/objects/game_particles.h"
#include "sources/objects/line_render.h"
#include "sources/objects/quad_render.h"
#include "sources/objects/trash_manager.h"

void RegisterGameObjectTypes()
{
    cGameScene* scene = cGameScene::GetInstance();
    // The trash manager and the billboard keep keys of their own, since
    // "object" is the quad renderer's.
    scene->RegisterFactory(GetTrashManagerTypeKey(), &CreateSceneObject<cTrashManager>);
    scene->RegisterFactory(GetBillboardTypeKey(), &CreateSceneObject<cBillboard>);
    scene->RegisterFactory(GetGameParticlesTypeKey(), &CreateSceneObject<cGameParticles>);
    // cQuadRender has no GetType of its own, so its tie to this key is made here, not in the
    // class.
    scene->RegisterFactory(GetObjectTypeKey(), &CreateSceneObject<cQuadRender>);
    scene->RegisterFactory(GetLineRenderTypeKey(), &CreateSceneObject<cLineRender>);
    scene->RegisterFactory(GetButtonExTypeKey(), &CreateSceneObject<cButtonEx>);
    scene->RegisterFactory(GetInventorySlotTypeKey(), &CreateSceneObject<cInventorySlot>);
}
