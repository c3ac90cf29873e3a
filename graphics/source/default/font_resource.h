#pragma once
// A bitmap font ("font" files): the glyph texture, the glyphs by UTF-16
// code unit and the line and word spacing.

#include <memory>

#include "graphics/source/default/font_file.h"
#include "graphics/source/directx/texture_resource.h"
#include "resource_man/source/resource_handle.h"
#include "resource_man/source/resource_kind.h"

const cNameId& GetFontTypeKey();

class cFontResource final : public cResource {
public:
    using cResource::cResource;
    ~cFontResource() override;

    static cResourceRegistry& GetRegistry() { return cResourceKind<cFontResource>::GetRegistry(); }

    // Reads the file and takes a reference on its glyph texture; true, also
    // without data. A file cut short keeps what was read before the gap.
    bool Load() override;
    void LoadDescription(const cXmlNode&) override {}
    bool Unload() override;
    cNameId GetTypeKey() const override { return GetFontTypeKey(); }

    // Null when the font has no glyph for the code.
    const cFontGlyph* FindGlyph(char16_t code) const;

    const cGlyphMap& GetGlyphs() const { return mGlyphs; }
    cTextureResource* GetTextureResource() const { return mTexture.Get(); }
    // The glyph texture, or null when it is missing or not built.
    cDirectGraphicsTexture* GetTexture() const;
    uint32_t GetLineAdvance() const { return mLineAdvance; }
    // Rows of the glyph of the lowest code (y1 - y0); 0 without glyphs.
    uint32_t GetLineHeight() const { return mLineHeight; }
    uint32_t GetWordGap() const { return mWordGap; }

private:
    cResourceHandle<cTextureResource> mTexture;
    cGlyphMap mGlyphs;
    uint32_t mLineAdvance = 0;
    uint32_t mLineHeight = 0;
    uint32_t mWordGap = 0;
    cResourceKind<cFontResource> mKind{this};
};

// The creator under "font" and the extension "font". Called by the
// graphics device's constructor.
void RegisterFontKind();
