#pragma once

#include "game_scene/source/scene_object.h"
#include "graphics/source/directx/direct_graphics_vertex_buffer.h"
#include "graphics/source/directx/quad_vertex.h"
#include "graphics/source/directx/texture_resource.h"
#include "graphics/source/directx/vector.h"
#include "resource_man/source/resource_handle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class cModelComponent;

// One textured band from A to B, in world coordinates.
struct cLineSegment {
    cVector3 a;
    cVector3 b;
    float width = 0.0f;
    uint32_t color = 0; // ARGB
};

// The band's four corners, all at the larger z of
// its ends: A + h·n (1, 0), A - h·n (1, 1), B - h·n (0, 1), B + h·n (0, 0),
// with n the normal of A→B in the xy plane and h half the width. A
// zero-length segment keeps n = 0, so the corners coincide.
void MakeSegmentVertices(const cLineSegment& segment, cColorVertex out[4]);

// Draws its segments as textured quads, in world coordinates. It owns a
// model component for that component's properties but never draws it.
class cLineRender : public cSceneObject {
public:
    static constexpr size_t kTextureNameSize = 64; // with the terminator

    cLineRender(cNameId name, cSceneObject* parent);
    ~cLineRender() override;

    cNameId GetType() const override;
    void Render() override;
    virtual const char* GetTypeName() const { return "linerender"; }

    // The texture's name, cut to 63 characters.
    void SetName(const std::string& textureName);
    const std::string& GetTextureName() const { return mTextureName; }

    cLineSegment* AddSegment(const cVector3& a, const cVector3& b, float width, uint32_t color);
    void Clear();
    const std::vector<std::unique_ptr<cLineSegment>>& GetSegments() const { return mSegments; }

private:
    std::string mTextureName;
    cResourceHandle<cTextureResource> mTexture;
    cDirectGraphicsVertexBuffer mVertices;
    std::vector<std::unique_ptr<cLineSegment>> mSegments;
};

const cNameId& GetLineRenderTypeKey();
