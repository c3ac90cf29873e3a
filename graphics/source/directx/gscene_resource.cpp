/*
 * Turns a model file into a cGScene that the resource owns: Load copies the accessor's bytes and
 * parses them, Unload drops the scene, and registration ties the type key and file extension to
 * this class.
 */
#include "graphics/source/directx/gscene_resource.h"

#include "basic/source/win32/memory_stream.h"
#include "resource_man/source/data_accessor.h"
#include "resource_man/source/resource_manager.h"

const cNameId& GetGSceneTypeKey()
{
    return InternedTypeKey<"gscene">();
}

cGSceneResource::~cGSceneResource()
{
    mScene.reset();
}

bool cGSceneResource::Load()
{
    cMemoryStream bytes;
    if (!GetAccessor() || !GetAccessor()->CopyTo(bytes))
        return true;
    std::unique_ptr<cGScene> scene = cGScene::Read(bytes, GetName().GetString());
    // A refused file leaves the scene of an earlier Load in place.
    if (scene)
        mScene = std::move(scene);
    return true;
}

bool cGSceneResource::Unload()
{
    mScene.reset();
    return true;
}

void RegisterGSceneKind()
{
    cResourceManager* manager = cResourceManager::GetInstance();
    manager->RegisterCreator(GetGSceneTypeKey(), &CreateResource<cGSceneResource>);
    manager->RegisterExtension("gscene", GetGSceneTypeKey());
}
