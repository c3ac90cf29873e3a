#pragma once
// Texture resources of image files: "texture" (png, tga, jpg, bmp),
// "dds_texture" (dds) and "pvr_texture" (pvr). The three differ only in
// their type key.

#include "graphics/source/directx/texture_resource.h"

class cImageTextureResource final : public cTextureResource {
public:
    cImageTextureResource(cNameId name, std::unique_ptr<cDataAccessor> accessor, cNameId typeKey);

    // Without bytes the texture stays as it is; a file that cannot be read
    // still loads, as a texture without a device texture.
    bool Load() override;
    cNameId GetTypeKey() const override { return mTypeKey; }

protected:
    std::unique_ptr<cDirectGraphicsTexture> Build(cMemoryStream& bytes) override;

private:
    cNameId mTypeKey;
};

// Creators for "texture", "dds_texture" and "pvr_texture", then the
// extensions dds, bmp, jpg, tga, png and pvr.
void RegisterImageTextureKinds();
