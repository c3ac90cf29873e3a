#include "sources/objects/game_object_types.h"

#include "game_scene/source/game_scene.h"
#include "sources/interface/inventory_slot.h"
#include "sources/objects/billboard.h"
#include "sources/objects/button_ex.h"
#include "sources/objects/game_particles.h"
#include "sources/objects/line_render.h"
#include "sources/objects/quad_render.h"
#include "sources/objects/trash_manager.h"

cSceneObject* CreateTrashManager(cNameId name, cSceneObject* parent)
{
    return new cTrashManager(name, parent);
}

cSceneObject* CreateBillboard(cNameId name, cSceneObject* parent)
{
    return new cBillboard(name, parent);
}

cSceneObject* CreateGameParticles(cNameId name, cSceneObject* parent)
{
    return new cGameParticles(name, parent);
}

cSceneObject* CreateQuadRender(cNameId name, cSceneObject* parent)
{
    return new cQuadRender(name, parent);
}

cSceneObject* CreateLineRender(cNameId name, cSceneObject* parent)
{
    return new cLineRender(name, parent);
}

cSceneObject* CreateButtonEx(cNameId name, cSceneObject* parent)
{
    return new cButtonEx(name, parent);
}

void RegisterGameObjectTypes()
{
    cGameScene* scene = cGameScene::GetInstance();
    // The trash manager and the billboard keep keys of their own, since
    // "object" is the quad renderer's.
    scene->RegisterFactory(GetTrashManagerTypeKey(), &CreateTrashManager);
    scene->RegisterFactory(GetBillboardTypeKey(), &CreateBillboard);
    scene->RegisterFactory(GetGameParticlesTypeKey(), &CreateGameParticles);
    scene->RegisterFactory(GetObjectTypeKey(), &CreateQuadRender);
    scene->RegisterFactory(GetLineRenderTypeKey(), &CreateLineRender);
    scene->RegisterFactory(GetButtonExTypeKey(), &CreateButtonEx);
    scene->RegisterFactory(GetInventorySlotTypeKey(), &CreateInventorySlot);
}
