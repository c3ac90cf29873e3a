// The triangles and device draw calls of a frame, as the frame-rate overlay
// shows them.

#include "tests/graphics/graphics_test_support.h"

#include "graphics/source/directx/direct_graphics_index_buffer.h"
#include "graphics/source/directx/direct_graphics_vertex_buffer.h"
#include "graphics/source/directx/quad_vertex.h"

namespace {

using DrawCountsTest = HeadlessGraphicsTest;

void ExpectCounts(const cDrawCounts& counts, uint32_t triangles, uint32_t drawCalls, const char* when)
{
    EXPECT_EQ(counts.triangles, triangles) << when;
    EXPECT_EQ(counts.drawCalls, drawCalls) << when;
}

} // namespace

TEST_F(DrawCountsTest, AFrameCountsEveryDeviceDrawAndItsTriangles)
{
    ASSERT_TRUE(StartWindow());
    constexpr uint32_t kQuads = 20000; // past the quad indices' reach: two device draws
    cDirectGraphicsVertexBuffer vertices;
    vertices.Create(cColorVertex::kFVF, nullptr, 0);
    vertices.SetCount(kQuads * 4);

    Graphics()->BeginFrame();
    Graphics()->GetQuadBuffer().DrawScreenQuad({1.0f, 1.0f, 1.0f, 1.0f});
    vertices.Bind();
    Graphics()->GetQuadBuffer().BindIndices();
    Graphics()->DrawIndexedTriangles(kQuads * 4, kQuads * 2);
    Graphics()->DrawTriangles(0, 5);
    // A subset of a model: from an index of its own buffer on.
    cDirectGraphicsIndexBuffer indices;
    indices.SetCount(30);
    indices.Bind();
    Graphics()->DrawIndexedRange(0, 12, 6, 8);
    // Past the vertices: the device refuses it and nothing is drawn.
    EXPECT_FALSE(platform::Succeeded(Graphics()->DrawTriangles(kQuads * 4, 1)));
    ASSERT_EQ(Log().draws.size(), 5u);
    ExpectCounts(Graphics()->GetLastFrameCounts(), 0, 0, "before the first frame ends");
    Graphics()->EndFrame();
    ExpectCounts(Graphics()->GetLastFrameCounts(), 2 + kQuads * 2 + 5 + 8, 5, "after the first frame");

    // The next frame starts from nothing; the last one's counts stand
    // until it ends.
    Graphics()->BeginFrame();
    Graphics()->GetQuadBuffer().DrawScreenQuad({1.0f, 1.0f, 1.0f, 1.0f});
    ExpectCounts(Graphics()->GetLastFrameCounts(), 2 + kQuads * 2 + 5 + 8, 5, "during the second frame");
    Graphics()->EndFrame();
    ExpectCounts(Graphics()->GetLastFrameCounts(), 2, 1, "after the second frame");
    Graphics()->BeginFrame();
    Graphics()->EndFrame();
    ExpectCounts(Graphics()->GetLastFrameCounts(), 0, 0, "after a frame without draws");

    // A new start begins with nothing counted.
    Graphics()->BeginFrame();
    Graphics()->GetQuadBuffer().DrawScreenQuad({1.0f, 1.0f, 1.0f, 1.0f});
    Graphics()->EndFrame();
    Graphics()->Shutdown();
    ASSERT_TRUE(StartWindow());
    ExpectCounts(Graphics()->GetLastFrameCounts(), 0, 0, "after a new start");
}
