/*
 * Loads image files as textures under three type keys. One class serves them all: Load copies the
 * file's bytes, Build makes a managed texture from them, and the result becomes the resource's
 * texture.
 */
#include "graphics/source/directx/image_texture_resource.h"

#include "basic/source/win32/memory_stream.h"
#include "graphics/source/directx/direct_graphics_texture.h"
#include "resource_man/source/resource_manager.h"

namespace {

// The creator is called with a name and an accessor but no type key, so the key is bound as a
// template argument and each kind gets its own function.
template <const cNameId& (*Key)()>
std::unique_ptr<cResource> CreateImageTexture(cNameId name, std::unique_ptr<cDataAccessor> accessor)
{
    return std::make_unique<cImageTextureResource>(name, std::move(accessor), Key());
}

} // namespace

cImageTextureResource::cImageTextureResource(cNameId name, std::unique_ptr<cDataAccessor> accessor, cNameId typeKey)
    : cTextureResource(name, std::move(accessor)), mTypeKey(typeKey)
{}

std::unique_ptr<cDirectGraphicsTexture> cImageTextureResource::Build(cMemoryStream& bytes)
{
    return std::make_unique<cDirectGraphicsTexture>(bytes, kPixelFormatNone, platform::Pool::kManaged, SourceName());
}

bool cImageTextureResource::Load()
{
    cMemoryStream bytes;
    if (!CopyData(bytes))
        return true;
    SetTexture(Build(bytes));
    return true;
}

void RegisterImageTextureKinds()
{
    cResourceManager* manager = cResourceManager::GetInstance();
    manager->RegisterCreator(GetTextureTypeKey(), &CreateImageTexture<GetTextureTypeKey>);
    manager->RegisterCreator(GetDdsTextureTypeKey(), &CreateImageTexture<GetDdsTextureTypeKey>);
    manager->RegisterCreator(GetPvrTextureTypeKey(), &CreateImageTexture<GetPvrTextureTypeKey>);
    manager->RegisterExtension("dds", GetDdsTextureTypeKey());
    // These formats share one key, so nothing but the file name tells them apart here.
    for (const char* extension : {"bmp", "jpg", "tga", "png"})
        manager->RegisterExtension(extension, GetTextureTypeKey());
    manager->RegisterExtension("pvr", GetPvrTextureTypeKey());
}
