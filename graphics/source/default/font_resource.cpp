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
    m_glyphs = std::move(file.glyphs);
    m_lineAdvance = file.lineAdvance;
    m_wordGap = file.wordGap;
    m_texture.Assign(cNameId(file.textureName));
    m_lineHeight = 0;
    if (!m_glyphs.empty()) {
        const cFontGlyph& first = m_glyphs.begin()->second;
        m_lineHeight = first.y1 > first.y0 ? static_cast<uint32_t>(first.y1 - first.y0) : 0;
    }
    return true;
}

bool cFontResource::Unload()
{
    m_texture.Reset();
    m_glyphs.clear();
    return true;
}

const cFontGlyph* cFontResource::FindGlyph(char16_t code) const
{
    auto it = m_glyphs.find(code);
    return it == m_glyphs.end() ? nullptr : &it->second;
}

cDirectGraphicsTexture* cFontResource::GetTexture() const
{
    return m_texture ? m_texture->GetTexture() : nullptr;
}

void RegisterFontKind()
{
    cResourceManager* manager = cResourceManager::GetInstance();
    manager->RegisterCreator(GetFontTypeKey(), &CreateResource<cFontResource>);
    manager->RegisterExtension("font", GetFontTypeKey());
}
