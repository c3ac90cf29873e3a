#include "graphics/source/directx/placeholder_resource.h"

#include "resource_man/source/resource_kind.h"
#include "resource_man/source/resource_manager.h"

const cNameId& GetHlslTypeKey()
{
    return InternedTypeKey<"hlsl">();
}

const cNameId& GetGlslTypeKey()
{
    return InternedTypeKey<"glsl">();
}

namespace {

std::unique_ptr<cResource> CreateHlslPlaceholder(cNameId name, std::unique_ptr<cDataAccessor> accessor)
{
    // Both kinds share one class, so the key passed here is what tells them apart in GetTypeKey.
    return std::make_unique<cPlaceholderResource>(name, std::move(accessor), GetHlslTypeKey());
}

std::unique_ptr<cResource> CreateGlslPlaceholder(cNameId name, std::unique_ptr<cDataAccessor> accessor)
{
    return std::make_unique<cPlaceholderResource>(name, std::move(accessor), GetGlslTypeKey());
}

} // namespace

void RegisterHlslPlaceholder()
{
    cResourceManager* manager = cResourceManager::GetInstance();
    manager->RegisterCreator(GetHlslTypeKey(), &CreateHlslPlaceholder);
    manager->RegisterExtension("hlsl", GetHlslTypeKey());
}

void RegisterGlslPlaceholder()
{
    cResourceManager* manager = cResourceManager::GetInstance();
    manager->RegisterCreator(GetGlslTypeKey(), &CreateGlslPlaceholder);
    manager->RegisterExtension("glsl", GetGlslTypeKey());
}
