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
    cMemoryStream bytes;
    if (!GetAccessor() || !GetAccessor()->CopyTo(bytes))
        return true;
    cFontFile file;
    if (!ReadFontFile(bytes, file))
        CF_LOG_INFO("font %s: the file is cut short or claims more than it holds\n", GetName().GetString().c_str());
    mGlyphs = std::move(file.glyphs);
    mLineAdvance = file.lineAdvance;
    mWordGap = file.wordGap;
    mTexture.Assign(cNameId(file.textureName));
    mLineHeight = 0;
    if (!mGlyphs.empty()) {
        const cFontGlyph& first = mGlyphs.begin()->second;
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
