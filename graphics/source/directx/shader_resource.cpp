/*
 * Builds a cDirectGraphicsShader from the resource's bytes on Load and drops it on Unload;
 * RegisterShaderKind ties this class to its type key and file extension in the resource manager.
 */
#include "graphics/source/directx/shader_resource.h"

#include "basic/source/win32/memory_stream.h"
#include "graphics/source/directx/placeholder_resource.h"
#include "resource_man/source/data_accessor.h"
#include "resource_man/source/resource_manager.h"

cShaderResource::~cShaderResource() = default;

bool cShaderResource::Load()
{
    cMemoryStream source;
    // Without an accessor, or when the copy fails, mShader keeps what it held, which is null on a
    // first load.
    if (GetAccessor() && GetAccessor()->CopyTo(source))
        mShader = std::make_unique<cDirectGraphicsShader>(source);
    return true;
}

bool cShaderResource::Unload()
{
    mShader.reset();
    return true;
}

cNameId cShaderResource::GetTypeKey() const
{
    return GetHlslTypeKey();
}

void RegisterShaderKind()
{
    cResourceManager* manager = cResourceManager::GetInstance();
    manager->RegisterCreator(GetHlslTypeKey(), &CreateResource<cShaderResource>);
    manager->RegisterExtension("hlsl", GetHlslTypeKey());
}
