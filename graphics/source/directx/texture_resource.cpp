/*
 * Holds what the texture resource kinds share: their type keys, the ownership of one texture and
 * the reload. Reload copies the file's bytes, has the derived kind's Build make a second texture
 * from them, and swaps that into the existing object only if it is valid.
 */
#include "graphics/source/directx/texture_resource.h"

#include "basic/source/win32/memory_stream.h"
#include "graphics/source/directx/direct_graphics_texture.h"
#include "graphics/source/directx/picture_problem.h"
#include "resource_man/source/data_accessor.h"

const cNameId& GetTextureTypeKey()
{
    return InternedTypeKey<"texture">();
}

const cNameId& GetDdsTextureTypeKey()
{
    return InternedTypeKey<"dds_texture">();
}

const cNameId& GetPvrTextureTypeKey()
{
    return InternedTypeKey<"pvr_texture">();
}

const cNameId& GetCompositeTextureTypeKey()
{
    return InternedTypeKey<"ctex">();
}

cTextureResource::~cTextureResource()
{
    // The header only forward-declares the texture class; deleting it needs the complete type,
    // which is included here.
    mTexture.reset();
}

bool cTextureResource::Unload()
{
    mTexture.reset();
    return true;
}

bool cTextureResource::CopyData(cMemoryStream& bytes) const
{
    // A resource without an accessor fails silently; only a copy that was tried and failed is
    // logged.
    if (!GetAccessor())
        return false;
    if (GetAccessor()->CopyTo(bytes))
        return true;
    // A file emptied by a failed copy or an export draws nothing either.
    LogPictureFailure(SourceName(), PictureProblem(nullptr, 0));
    return false;
}

std::string cTextureResource::SourceName() const
{
    return GetFileOrName();
}

void cTextureResource::SetTexture(std::unique_ptr<cDirectGraphicsTexture> texture)
{
    mTexture = std::move(texture);
}

bool cTextureResource::Reload()
{
    if (!mTexture)
        return false;
    cMemoryStream bytes;
    if (!CopyData(bytes))
        return false;
    std::unique_ptr<cDirectGraphicsTexture> fresh = Build(bytes);
    // Swapping in a texture that failed would leave the holders with nothing.
    if (!fresh || !fresh->IsValid())
        return false;
    // Swapping contents keeps the object's address, so pointers from GetTexture stay usable; the
    // old picture goes away with fresh.
    mTexture->Swap(*fresh);
    return true;
}
