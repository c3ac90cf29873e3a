/*
 * Loads a bitmap font, keeps its glyph map together with a handle on the glyph texture, and
 * answers lookups by code unit. Load parses the bytes into a local cFontFile and then takes over
 * its parts; Unload drops the texture and the glyphs again. RegisterFontKind ties the type key to
 * the creator and the file extension in the resource manager.
 */
#include "graphics/source/default/font_resource.h"

#include "basic/source/win32/log.h"
#include "basic/source/win32/memory_stream.h"
#include "resource_man/source/data_accessor.h"
#include "resource_man/source/resource_manager.h"

const cNameId& GetFontTypeKey()
{
    return InternedTypeKey<"font">();
}

cFontResource::~cFontResource() = default;

bool cFontResource::Load()
{
    if (!GetAccessor())
        return true;
    cMemoryStream bytes;
    GetAccessor()->CopyTo(bytes); // an empty file is told of below
    // A damaged font draws what it holds; the log names its file.
    const std::string label = GetFileOrName();
    cFontFile file;
    if (const std::string problem = ReadFontFileProblem(bytes, file); !problem.empty())
        CF_LOG_ERROR("Font %s: %s; its text may be drawn wrong or not at all\n", label.c_str(), problem.c_str());
    mGlyphs = std::move(file.glyphs);
    mLineAdvance = file.lineAdvance;
    mWordGap = file.wordGap;
    mTexture.Assign(cNameId(file.textureName));
    if (!mTexture && !mGlyphs.empty())
        CF_LOG_ERROR("Font %s: no glyph picture '%s' in the content; its text is not drawn\n", label.c_str(),
                     file.textureName.c_str());
    mLineHeight = 0;
    if (!mGlyphs.empty()) {
        const cFontGlyph& first = mGlyphs.begin()->second;
        // The order is tested before the subtraction, as a negative difference cast to uint32_t
        // would become a huge height: y0 = 4 and y1 = 20 give 16, the reverse gives 0.
        mLineHeight = first.y1 > first.y0 ? static_cast<uint32_t>(first.y1 - first.y0) : 0;
    }
    return true;
}

bool cFontResource::Unload()
{
    mTexture.Reset();
    mGlyphs.clear();
    return true;
}

const cFontGlyph* cFontResource::FindGlyph(char16_t code) const
{
    auto it = mGlyphs.find(code);
    // The pointer leads into mGlyphs, so it is good only until Unload clears the map or Load
    // replaces it.
    return it == mGlyphs.end() ? nullptr : &it->second;
}

cDirectGraphicsTexture* cFontResource::GetTexture() const
{
    return mTexture ? mTexture->GetTexture() : nullptr;
}

void RegisterFontKind()
{
    cResourceManager* manager = cResourceManager::GetInstance();
    manager->RegisterCreator(GetFontTypeKey(), &CreateResource<cFontResource>);
    manager->RegisterExtension("font", GetFontTypeKey());
}
