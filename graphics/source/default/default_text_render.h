#pragma once
// The fonts the game configuration registers, by numeric id.

#include <cstdint>
#include <map>

#include "basic/source/name_table.h"

class cFontResource;

class cDefaultTextRender {
public:
    virtual ~cDefaultTextRender() = default;

    // map[id] = the font resource of that name (replacing an earlier one);
    // nothing when no font of that name exists.
    void AddFont(int32_t id, cNameId fontName);
    // The font of that id; when absent an info entry and the font of the
    // lowest id, or null when none is registered. Not counted: the fonts
    // live as long as their containers.
    cFontResource* GetFont(int32_t id) const;

    size_t GetFontCount() const { return mFonts.size(); }
    // Forgets every font; for a container about to be removed.
    void ClearFonts() { mFonts.clear(); }

private:
    std::map<int32_t, cFontResource*> mFonts;
};
