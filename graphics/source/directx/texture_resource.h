#pragma once
// Base of the texture resource kinds: image files ("texture",
// "dds_texture", "pvr_texture") and composite colour-and-mask files
// ("ctex"). All kinds share one registry by name, so a texture is found by
// its name whatever its kind; the later of two with the same name wins.

#include <memory>
#include <string>

#include "resource_man/source/resource_kind.h"

class cDirectGraphicsTexture;
class cMemoryStream;

const cNameId& GetTextureTypeKey();
const cNameId& GetDdsTextureTypeKey();
const cNameId& GetPvrTextureTypeKey();
const cNameId& GetCompositeTextureTypeKey();

class cTextureResource : public cResource {
public:
    using cResource::cResource;
    ~cTextureResource() override;

    static cResourceRegistry& GetRegistry() { return cResourceKind<cTextureResource>::GetRegistry(); }

    bool Unload() override;
    cNameId GetTypeKey() const override { return GetTextureTypeKey(); }

    // The loaded texture, or null. The object stays the same across Reload.
    cDirectGraphicsTexture* GetTexture() const { return mTexture.get(); }
    // Builds the picture again from the data; a failure keeps the old one.
    // Nothing without a texture.
    virtual bool Reload();

protected:
    // A new texture from the file's bytes; null when none could be built.
    virtual std::unique_ptr<cDirectGraphicsTexture> Build(cMemoryStream& bytes) = 0;
    // What a load failure names: the file of a loose resource, else its name.
    std::string SourceName() const;
    // Copies the accessor's bytes; false when there are none.
    bool CopyData(cMemoryStream& bytes) const;
    void SetTexture(std::unique_ptr<cDirectGraphicsTexture> texture);

private:
    std::unique_ptr<cDirectGraphicsTexture> mTexture;
    cResourceKind<cTextureResource> mKind{this};
};
