/*
 * Fills the shared quad buffers and draws two quads from them. Create has to come before a draw,
 * while a new screen rectangle needs only the vertices rewritten. Both draws go through Draw and
 * differ only in the base vertex, 0 or 4.
 */
#include "graphics/source/directx/quad_buffer.h"

#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/quad_vertex.h"
#include "platform/gpu/gpu_device.h"

void cQuadBuffer::Create(const platform::Rect& screen)
{
    mScreen = screen;
    mIndices.SetCount(kIndexCount);
    if (uint16_t* p = mIndices.Lock(0, 0)) {
        for (uint32_t k = 0; k < kQuadCount; ++k) {
            // Quads from kQuadsPerDraw on repeat the first ones' values, as
            // 16-bit indices must; draws past it move the base vertex.
            const uint16_t base = uint16_t((k % kQuadsPerDraw) * 4);
            // The highest base is 16383 * 4 = 65532, whose fourth corner is 65535, the last value
            // that fits. The two triangles share the edge between corners 0 and 2.
            p[0] = base;
            p[1] = uint16_t(base + 1);
            p[2] = uint16_t(base + 2);
            p[3] = uint16_t(base + 2);
            p[4] = uint16_t(base + 3);
            p[5] = base;
            p += 6;
        }
    }
    mIndices.Unlock();
    mVertices.SetFormat(cQuadVertex::kFVF, nullptr, 0);
    WriteVertices();
}

void cQuadBuffer::SetScreenRect(const platform::Rect& screen)
{
    mScreen = screen;
    WriteVertices();
}

void cQuadBuffer::WriteVertices()
{
    // Only the size counts: the screen quad starts at 0, 0 wherever the rectangle lies.
    const float w = float(mScreen.Width());
    const float h = float(mScreen.Height());
    const cQuadVertex vertices[8] = {
        {0, 0, 0, 0, 1}, {0, 1, 0, 0, 0}, {1, 1, 0, 1, 0}, {1, 0, 0, 1, 1},
        {0, 0, 0, 0, 1}, {0, h, 0, 0, 0}, {w, h, 0, 1, 0}, {w, 0, 0, 1, 1},
    };
    mVertices.Write(0, vertices, 8);
}

void cQuadBuffer::Release()
{
    // The rectangle is reset as well, so a new Create has to supply it.
    mScreen = platform::Rect();
    mVertices.SetCapacity(0);
    mIndices.SetCapacity(0);
}

void cQuadBuffer::BindIndices()
{
    if (platform::GpuDevice* device = cDirectGraphics::GetDevice()) {
        device->SetIndices(mIndices.GetBuffer());
        cDirectGraphics::GetInstance()->NoteQuadIndicesBound(true);
    }
}

void cQuadBuffer::Draw(int32_t baseVertex, const cColor& color)
{
    cDirectGraphics* graphics = cDirectGraphics::GetInstance();
    // Kept so that the caller's depth setting can be put back after the draw.
    const bool depth = graphics->GetDepthTest();
    graphics->SetDepthTest(false);
    mVertices.Bind();
    BindIndices();
    graphics->DrawIndexedTinted(baseVertex, 4, 2, color);
    graphics->SetDepthTest(depth);
}

void cQuadBuffer::DrawScreenQuad(const cColor& color)
{
    Draw(4, color);
}

void cQuadBuffer::DrawUnitQuad(const cColor& color)
{
    Draw(0, color);
}
