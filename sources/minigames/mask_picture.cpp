/*
 * Copies a texture's pixels into a tightly packed buffer, so they can be looked up after the
 * texture is unlocked. Read empties the old picture first and sets the size only after the copy,
 * so after a failed read Pixel returns null for every coordinate.
 */
#include "sources/minigames/mask_picture.h"

#include "basic/source/win32/log.h"
#include "graphics/source/directx/direct_graphics_texture.h"
#include "graphics/source/directx/texture_resource.h"
#include "resource_man/source/resource_handle.h"

#include <algorithm>
#include <cstring>

bool cMaskPicture::Read(const std::string& textureName)
{
    mBytes.clear();
    mWidth = mHeight = 0;
    cResourceHandle<cTextureResource> handle;
    handle.Assign(textureName);
    cDirectGraphicsTexture* texture = handle.Get() ? handle.Get()->GetTexture() : nullptr;
    if (!texture || !texture->IsValid()) {
        CF_LOG_INFO("no picture '%s'\n", textureName.c_str());
        return false;
    }
    const platform::SurfaceDesc& desc = texture->GetDesc();
    if (desc.format != platform::Format::kA8R8G8B8 && desc.format != platform::Format::kX8R8G8B8) {
        CF_LOG_INFO("the picture '%s' has no 4-byte pixels\n", textureName.c_str());
        return false;
    }
    // The picture may fill only part of its texture.
    const uint32_t width = texture->GetImageWidth() ? std::min(texture->GetImageWidth(), desc.width) : desc.width;
    const uint32_t height = texture->GetImageHeight() ? std::min(texture->GetImageHeight(), desc.height) : desc.height;
    const cLockedLevel level = texture->Lock(0, false);
    const uint32_t rowBytes = width * 4;
    // A pitch shorter than a row would make the copy run past the row's end. This way out must
    // unlock the level too.
    if (!level.bits || level.pitch < 0 || static_cast<uint32_t>(level.pitch) < rowBytes) {
        texture->Unlock(0);
        return false;
    }
    const uint32_t rows = std::min(level.rows, height);
    mBytes.resize(size_t(rowBytes) * rows);
    // Rows are copied one by one because the pitch may be wider than the picture and the order is
    // turned over: of 3 rows, texture row 0 lands in grid row 2.
    for (uint32_t t = 0; t < rows; ++t) {
        // Texture row t is grid row rows - 1 - t.
        std::memcpy(&mBytes[size_t(rows - 1 - t) * rowBytes], level.bits + size_t(t) * uint32_t(level.pitch), rowBytes);
    }
    texture->Unlock(0);
    mWidth = width;
    mHeight = rows;
    return true;
}

const uint8_t* cMaskPicture::Pixel(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || uint32_t(x) >= mWidth || uint32_t(y) >= mHeight)
        return nullptr;
    return &mBytes[(size_t(y) * mWidth + uint32_t(x)) * 4];
}
