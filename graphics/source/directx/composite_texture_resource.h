#pragma once
// Composite texture files ("ctex"): a colour image and a mask image whose
// grey level becomes the colour image's alpha. Little-endian:
//   u32 N, N bytes colour image (any image file, or PVR),
//   u32 mask size (not read), the mask image to the end of the file.

#include "graphics/source/directx/texture_resource.h"

class cCompositeTextureResource final : public cTextureResource {
public:
    cCompositeTextureResource(cNameId name, std::unique_ptr<cDataAccessor> accessor);

    bool Load() override;
    cNameId GetTypeKey() const override { return GetCompositeTextureTypeKey(); }

protected:
    std::unique_ptr<cDirectGraphicsTexture> Build(cMemoryStream& bytes) override;
};

// The texture of a whole composite file: null when the colour image cannot
// be read or the mask cannot be applied; without a readable mask the colour
// image as it is. A colour size beyond the file leaves no mask and gives the
// colour reader the bytes there are. A mask that does not decode and a
// colour size beyond the file are logged with the source.
std::unique_ptr<cDirectGraphicsTexture> LoadCompositeTexture(cMemoryStream& stream,
                                                             const std::string& source = std::string());

// The creator for "ctex" and its extension.
void RegisterCompositeTextureKind();
