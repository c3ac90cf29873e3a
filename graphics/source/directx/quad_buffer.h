#pragma once
// The graphics device's shared quad buffers: eight vertices (the unit quad
// at 0 and the screen quad at 4, y growing upward, v = 1 at y = 0) and one
// index buffer laid out for quads, four vertices each (k: 4k, 4k+1, 4k+2,
// 4k+2, 4k+3, 4k), which text meshes and particles draw with too.

#include <cstdint>

#include "basic/source/color.h"
#include "graphics/source/directx/display_mode.h"
#include "graphics/source/directx/direct_graphics_index_buffer.h"
#include "graphics/source/directx/direct_graphics_vertex_buffer.h"

class cQuadBuffer {
public:
    // Quads in the index buffer.
    static constexpr uint32_t kQuadCount = 30000;
    static constexpr uint32_t kIndexCount = kQuadCount * 6;
    // 16-bit indices reach this many quads; the index pattern repeats after
    // it, and larger draws are split (cDirectGraphics draws do that).
    static constexpr uint32_t kQuadsPerDraw = 16384;

    cQuadBuffer() = default;
    cQuadBuffer(const cQuadBuffer&) = delete;
    cQuadBuffer& operator=(const cQuadBuffer&) = delete;

    // Stores the rectangle, fills the quad indices and the eight vertices.
    void Create(const platform::Rect& screen);
    // Stores the rectangle and rewrites the eight vertices.
    void SetScreenRect(const platform::Rect& screen);
    // The screen quad with the stage-0 texture tinted by the colour, depth
    // test off for the draw.
    void DrawScreenQuad(const cColor& color);
    // The same for the unit quad.
    void DrawUnitQuad(const cColor& color);
    // Makes the quad indices the device's index source.
    void BindIndices();
    // Drops both buffers (the device goes away).
    void Release();

    const platform::Rect& GetScreenRect() const { return mScreen; }
    cDirectGraphicsVertexBuffer& GetVertices() { return mVertices; }
    cDirectGraphicsIndexBuffer& GetIndices() { return mIndices; }

private:
    void WriteVertices();
    void Draw(int32_t baseVertex, const cColor& color);

    cDirectGraphicsVertexBuffer mVertices;
    cDirectGraphicsIndexBuffer mIndices;
    platform::Rect mScreen;
};
