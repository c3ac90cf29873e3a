/*
 * Maps numeric ids to fonts found by name in the font registry, and answers an unknown id with a
 * fallback font.
 */
#include "graphics/source/default/default_text_render.h"

#include "basic/source/win32/log.h"
#include "graphics/source/default/font_resource.h"
#include "resource_man/source/resource_manager.h"

void cDefaultTextRender::AddFont(int32_t id, cNameId fontName)
{
    cResourceManager::GetInstance();
    if (cResource* font = cFontResource::GetRegistry().Find(fontName))
        mFonts[id] = static_cast<cFontResource*>(font);
}

cFontResource* cDefaultTextRender::GetFont(int32_t id) const
{
    auto it = mFonts.find(id);
    if (it != mFonts.end())
        return it->second;
    CF_LOG_INFO("Font (%i) wasn't found\n", id);
    // The map is ordered by id, so its first entry has the lowest one.
    return mFonts.empty() ? nullptr : mFonts.begin()->second;
}
