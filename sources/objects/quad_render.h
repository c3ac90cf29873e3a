#pragma once

#include "game_scene/source/scene_object.h"
#include "graphics/source/directx/gscene_item_ref.h"

#include <cstdint>
#include <vector>

class cModelComponent;

// One placement of the quad renderer's drawing.
struct cQuadRecord {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float rotation = 0.0f; // radians about z
    uint32_t color = 0;    // ARGB
    float scale = 1.0f;
};

// Rotation about z, then the translation (x, y, -800), the axes scaled by
// the quad's scale: the quads are drawn in front of the scene, whatever
// their own z.
cMatrix QuadWorldMatrix(const cQuadRecord& quad);

// Draws its model component and its picture once for each quad, additively,
// tinted by the quad's colour. The type made for "object": without quads it
// draws nothing. The objects named "way" and "sourcefx" take the minigames'
// pictures.
class cQuadRender : public cSceneObject {
public:
    cQuadRender(cNameId name, cSceneObject* parent);
    ~cQuadRender() override;

    void Render() override;
    virtual const char* GetTypeName() const { return "quadrender"; }

    cQuadRecord* AddQuad(float x, float y, float z, uint32_t color, float rotation, float scale);
    // Null out of range.
    cQuadRecord* GetQuad(size_t index);
    size_t QuadCount() const { return mQuads.size(); }
    void Clear();

    const cGSceneItemRef& GetPicture() const { return mPicture; }

private:
    cGSceneItemRef mPicture;
    std::vector<cQuadRecord> mQuads;
};
