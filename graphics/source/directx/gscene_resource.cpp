#include "graphics/source/directx/gscene_resource.h"

#include "basic/source/win32/memory_stream.h"
#include "resource_man/source/data_accessor.h"
#include "resource_man/source/resource_manager.h"

const cNameId& GetGSceneTypeKey()
{
    static const cNameId key("gscene");
    return key;
}

cGSceneResource::cGSceneResource(cNameId name, std::unique_ptr<cDataAccessor> accessor)
    : cResource(name, std::move(accessor))
{
    GetRegistry().Register(this);
}

cGSceneResource::~cGSceneResource()
{
    GetRegistry().Unregister(this);
    m_scene.reset();
}

cResourceRegistry& cGSceneResource::GetRegistry()
{
    static cResourceRegistry* registry = new cResourceRegistry;
    return *registry;
}

bool cGSceneResource::Load()
{
    cMemoryStream bytes;
    if (!GetAccessor() || !GetAccessor()->CopyTo(bytes))
        return true;
    std::unique_ptr<cGScene> scene = cGScene::Read(bytes, GetName().GetString());
    if (scene)
        m_scene = std::move(scene);
    return true;
}

bool cGSceneResource::Unload()
{
    m_scene.reset();
    return true;
}

void RegisterGSceneKind()
{
    cResourceManager* manager = cResourceManager::GetInstance();
    manager->RegisterCreator(GetGSceneTypeKey(), &CreateResource<cGSceneResource>);
    manager->RegisterExtension("gscene", GetGSceneTypeKey());
}
