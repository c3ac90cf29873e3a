#pragma once
// The text service: the registered fonts, and drawing of laid-out text
// meshes. Main thread.

#include "basic/source/color.h"
#include "basic/source/singleton.h"
#include "graphics/source/default/default_text_render.h"

class cTextMesh;

class cDirectGraphicsText : public cSingleton<cDirectGraphicsText>, public cDefaultTextRender {
public:
    // Public so that tests can make a service of their own.
    cDirectGraphicsText() = default;

    const char* GetName() const override { return "cDirectGraphicsText"; }

    // The service, created on first use.
    static cDirectGraphicsText* CreateInstance() { return GetInstance(); }

    // Draws the mesh tinted by the colour with its glyph texture; nothing
    // for an empty mesh. The caller sets the world matrix first
    // (cTextMesh::SetTransform).
    void DrawText(const cTextMesh& mesh, const cColor& color);
};
