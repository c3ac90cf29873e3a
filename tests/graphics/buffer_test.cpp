// Vertex, index and quad buffers on the recording GPU.

#include "tests/graphics/graphics_test_support.h"

#include <cstring>
#include <numeric>

#include "graphics/source/directx/device_resource.h"
#include "graphics/source/directx/direct_graphics_index_buffer.h"
#include "graphics/source/directx/direct_graphics_vertex_buffer.h"
#include "graphics/source/directx/quad_vertex.h"

using platform::DeclType;
using platform::DeclUsage;
using platform::GpuCallKind;
using platform::VertexElement;

namespace {

using BufferTest = HeadlessGraphicsTest;

// Builds n vertices whose x counts up from first by one, with the other four floats 0. One x value
// then tells both the batch and the position: Vertices(10, 100) holds x 100 to 109.
std::vector<cQuadVertex> Vertices(uint32_t n, float first)
{
    std::vector<cQuadVertex> v(n);
    for (uint32_t i = 0; i < n; ++i)
        v[i] = {first + float(i), 0, 0, 0, 0};
    return v;
}

// Reads one x through a one-vertex lock and gives -1 when the lock is refused, a value no vertex
// written in these tests has. Unlock runs in both cases.
float FirstX(cDirectGraphicsVertexBuffer& b, uint32_t vertex)
{
    auto* p = static_cast<cQuadVertex*>(b.Lock(vertex, 1));
    const float x = p ? p->x : -1.0f;
    b.Unlock();
    return x;
}

// Elements lie in stream 0 with the method left at 0, so a caller gives just the offset, type,
// usage and usage index.
VertexElement Element(uint16_t offset, DeclType type, DeclUsage usage, uint8_t index = 0)
{
    return {0, offset, type, 0, usage, index};
}

} // namespace

TEST_F(BufferTest, VertexBufferCountLockAndWrite)
{
    ASSERT_TRUE(StartWindow());
    cDirectGraphicsVertexBuffer b;
    // Create sets the format alone: the stride is known at once (five floats, 20 bytes), while the
    // capacity stays 0 until Write or SetCount makes room.
    b.Create(cQuadVertex::kFVF, nullptr, 0);
    EXPECT_EQ(b.GetStride(), 20u);
    EXPECT_EQ(b.GetCapacity(), 0u);
    EXPECT_EQ(b.Lock(0, 0), nullptr);

    const auto first = Vertices(10, 100);
    ASSERT_TRUE(b.Write(0, first.data(), 10));
    EXPECT_EQ(b.GetCount(), 10u);
    EXPECT_EQ(b.GetCapacity(), 10u);

    // Lock: nothing from the count on; n 0 and overlong n reach the count.
    EXPECT_EQ(b.Lock(10, 1), nullptr);
    EXPECT_EQ(b.Lock(12, 0), nullptr);
    EXPECT_NE(b.Lock(3, 0), nullptr);
    b.Unlock();
    EXPECT_EQ(FirstX(b, 9), 109.0f);

    // Appending past the capacity grows the buffer and keeps what was there.
    const auto more = Vertices(5, 200);
    // Starts exactly at the count, so it appends. The capacity becomes 15, just what 10 + 5
    // vertices need, with no spare room.
    ASSERT_TRUE(b.Write(10, more.data(), 5));
    EXPECT_EQ(b.GetCount(), 15u);
    EXPECT_EQ(b.GetCapacity(), 15u);
    EXPECT_EQ(FirstX(b, 0), 100.0f);
    EXPECT_EQ(FirstX(b, 9), 109.0f);
    EXPECT_EQ(FirstX(b, 14), 204.0f);

    // A smaller count keeps the buffer; a larger one within it keeps the data.
    const std::shared_ptr<platform::GpuVertexBuffer> buffer = b.GetBuffer();
    b.SetCount(4);
    EXPECT_EQ(b.GetCapacity(), 15u);
    // The count limits Lock, not the capacity: vertex 4 is refused although the 15-vertex buffer
    // still holds it.
    EXPECT_EQ(b.Lock(4, 1), nullptr);
    b.SetCount(15);
    EXPECT_EQ(b.GetBuffer(), buffer);
    EXPECT_EQ(FirstX(b, 14), 204.0f);

    // Beyond the capacity SetCount makes a new buffer: earlier vertices go.
    b.SetCount(20);
    // The local pointer keeps the old buffer alive, so a new one cannot get the same address and
    // comparing pointers is reliable.
    EXPECT_NE(b.GetBuffer(), buffer);
    EXPECT_EQ(b.GetCapacity(), 20u);
    // Vertex 0 had x 100 before. Growing by SetCount is therefore no way to append; Write past the
    // capacity is, as it carries the old vertices over.
    EXPECT_EQ(FirstX(b, 0), 0.0f);
}

// Puts each type between a float3 and a float2, so a wrong size shows twice: in the offset of the
// texture coordinates and in the stride. For kShort4 with 8 bytes these are 12 + 8 = 20 and 12 + 8
// + 8 = 28.
TEST_F(BufferTest, DeclarationStrideCountsEveryType)
{
    ASSERT_TRUE(StartWindow());
    struct Case {
        DeclType type;
        uint32_t bytes;
    } cases[] = {
        {DeclType::kFloat1, 4},    {DeclType::kFloat2, 8},   {DeclType::kFloat3, 12}, {DeclType::kFloat4, 16},
        {DeclType::kD3dColor, 4},  {DeclType::kUByte4, 4},   {DeclType::kUByte4N, 4}, {DeclType::kShort2, 4},
        {DeclType::kShort2N, 4},   {DeclType::kUShort2N, 4}, {DeclType::kUDec3, 4},   {DeclType::kDec3N, 4},
        {DeclType::kFloat16x2, 4}, {DeclType::kShort4, 8},   {DeclType::kShort4N, 8}, {DeclType::kUShort4N, 8},
        {DeclType::kFloat16x4, 8},
    };
    for (const Case& c : cases) {
        const VertexElement elements[] = {
            Element(0, DeclType::kFloat3, DeclUsage::kPosition), Element(12, c.type, DeclUsage::kColor),
            Element(uint16_t(12 + c.bytes), DeclType::kFloat2, DeclUsage::kTexCoord), platform::DeclEnd()};
        cDirectGraphicsVertexBuffer b;
        // The 4 includes the end marker, as does the 3 for the plain layout below.
        b.Create(cDirectGraphicsVertexBuffer::kUseDeclaration, elements, 4);
        EXPECT_EQ(b.GetStride(), 20 + c.bytes) << int(c.type);
        EXPECT_EQ(b.GetFVF(), 0u);
        EXPECT_NE(b.GetDeclaration(), nullptr);
        EXPECT_EQ(b.GetElementOffset(DeclUsage::kTexCoord, 0), 12 + c.bytes) << int(c.type);
        // A missing element gives the stride, which no real element can have as its offset, so
        // callers can tell the two apart.
        EXPECT_EQ(b.GetElementOffset(DeclUsage::kNormal, 0), b.GetStride());
    }
    const VertexElement plain[] = {Element(0, DeclType::kFloat3, DeclUsage::kPosition),
                                   Element(12, DeclType::kFloat2, DeclUsage::kTexCoord), platform::DeclEnd()};
    cDirectGraphicsVertexBuffer b;
    b.Create(cDirectGraphicsVertexBuffer::kUseDeclaration, plain, 3);
    EXPECT_EQ(b.GetStride(), 20u);

    // Another buffer copies the layout, declaration shared.
    cDirectGraphicsVertexBuffer copy;
    // The copy gets no Create call of its own. Stride and declaration come from b, and the equal
    // pointers show that no second declaration was made.
    copy.CopyFormat(b);
    EXPECT_EQ(copy.GetStride(), 20u);
    EXPECT_EQ(copy.GetDeclaration(), b.GetDeclaration());
}

// Each expected offset is the sum of what precedes the element in the fixed order of the vertex
// format: position 12 bytes, blend weights 4 each, normal 12, point size 4, each colour 4, each
// texture set 8 unless a size flag says otherwise. With a three-float set 0, set 1 starts at 12 +
// 12 = 24 instead of 20.
TEST_F(BufferTest, ElementOffsetsWalkTheWholeVertexFormat)
{
    ASSERT_TRUE(StartWindow());
    using namespace platform;
    struct Case {
        const char* what;
        uint32_t fvf;
        DeclUsage usage;
        uint32_t index;
        uint32_t offset;
    } cases[] = {
        {"position", kFvfXyz | kFvfNormal | kFvfDiffuse | kFvfTex2, DeclUsage::kPosition, 0, 0},
        {"normal", kFvfXyz | kFvfNormal | kFvfDiffuse | kFvfTex2, DeclUsage::kNormal, 0, 12},
        {"colour", kFvfXyz | kFvfNormal | kFvfDiffuse | kFvfTex2, DeclUsage::kColor, 0, 24},
        {"texcoord 0", kFvfXyz | kFvfNormal | kFvfDiffuse | kFvfTex2, DeclUsage::kTexCoord, 0, 28},
        {"texcoord 1", kFvfXyz | kFvfNormal | kFvfDiffuse | kFvfTex2, DeclUsage::kTexCoord, 1, 36},
        {"after a specular colour", kFvfXyz | kFvfDiffuse | kFvfSpecular | kFvfTex1, DeclUsage::kTexCoord, 0, 20},
        {"specular", kFvfXyz | kFvfDiffuse | kFvfSpecular | kFvfTex1, DeclUsage::kColor, 1, 16},
        {"after blend weights", kFvfXyzB3 | kFvfNormal, DeclUsage::kNormal, 0, 24},
        {"after a point size", kFvfXyz | kFvfPSize | kFvfTex1, DeclUsage::kTexCoord, 0, 16},
        {"three-float set 0", kFvfXyz | kFvfTex2 | FvfTexCoordSize3(0), DeclUsage::kTexCoord, 1, 24},
        {"absent: the stride", kFvfXyz | kFvfTex1, DeclUsage::kNormal, 0, 20},
    };
    for (const Case& c : cases) {
        cDirectGraphicsVertexBuffer b;
        b.Create(c.fvf, nullptr, 0);
        EXPECT_EQ(b.GetElementOffset(c.usage, c.index), c.offset) << c.what;
    }
}

TEST_F(BufferTest, DynamicFlagJoinsTheDeviceResourceListOnce)
{
    ASSERT_TRUE(StartWindow());
    cDeviceResourceList& list = cDeviceResourceList::Get();
    // The list is shared by the whole process, so the checks measure against its size here and not
    // against 0.
    const size_t before = list.GetCount();
    {
        cDirectGraphicsVertexBuffer b;
        b.Create(cColorVertex::kFVF, nullptr, 0);
        b.SetCount(4);
        ASSERT_NE(b.GetBuffer(), nullptr);
        EXPECT_EQ(b.GetBuffer()->pool(), platform::Pool::kManaged);

        b.SetFlags(cDirectGraphicsVertexBuffer::kDynamic, true);
        EXPECT_EQ(b.GetBuffer(), nullptr); // dropped when bit 1 changes
        EXPECT_EQ(b.GetCapacity(), 0u);
        // Setting a flag that is already set must not enter the buffer a second time.
        b.SetFlags(cDirectGraphicsVertexBuffer::kDynamic, true);
        EXPECT_EQ(list.GetCount(), before + 1);
        EXPECT_TRUE(list.Contains(&b));
        // The flag change left no buffer, so a new one has to be made before its pool and usage
        // can be read. The flags take effect at that moment.
        b.SetCount(4);
        EXPECT_EQ(b.GetBuffer()->pool(), platform::Pool::kDefault);
        EXPECT_TRUE(b.GetBuffer()->usage() & platform::kUsageDynamic);

        b.SetFlags(cDirectGraphicsVertexBuffer::kDynamic, false);
        EXPECT_FALSE(list.Contains(&b));
        // Leaves the buffer listed when the scope ends, so the destructor has to remove it.
        // Otherwise the list would keep a pointer to a dead object.
        b.SetFlags(cDirectGraphicsVertexBuffer::kDynamic | cDirectGraphicsVertexBuffer::kDefaultPool, true);
        EXPECT_TRUE(list.Contains(&b));
    }
    // Destroyed: out of the list.
    EXPECT_EQ(list.GetCount(), before);
}

TEST_F(BufferTest, BindIsCachedUntilTheNextFrame)
{
    ASSERT_TRUE(StartWindow());
    cDirectGraphicsVertexBuffer b;
    b.Create(cQuadVertex::kFVF, nullptr, 0);
    b.SetCount(4);
    Log().Clear();
    b.Bind();
    b.Bind();
    EXPECT_EQ(Log().Count(GpuCallKind::kSetStreamSource), 1u);
    EXPECT_EQ(Log().Count(GpuCallKind::kSetFvf), 1u);
    // A new frame forgets what was bound, so the next Bind reaches the device again. The log is
    // not cleared in between, hence the total of 2.
    Graphics()->BeginFrame();
    b.Bind();
    EXPECT_EQ(Log().Count(GpuCallKind::kSetStreamSource), 2u);
    Graphics()->EndFrame();
}

TEST_F(BufferTest, IndexBufferKeepsIndicesWhenAppending)
{
    ASSERT_TRUE(StartWindow());
    cDirectGraphicsIndexBuffer b;
    const uint16_t first[] = {1, 2, 3};
    const uint16_t more[] = {7, 8};
    // No Create comes first: an index buffer has no vertex format to choose and uses 16-bit
    // indices from the start.
    ASSERT_TRUE(b.Write(0, first, 3));
    ASSERT_TRUE(b.Write(3, more, 2));
    EXPECT_EQ(b.GetCount(), 5u);
    const uint16_t* p = b.Lock(0, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::vector<uint16_t>(p, p + 5), (std::vector<uint16_t>{1, 2, 3, 7, 8}));
    b.Unlock();
    EXPECT_EQ(b.Lock(5, 0), nullptr);
    EXPECT_EQ(b.GetBuffer()->format(), platform::Format::kIndex16);
    EXPECT_EQ(b.GetBuffer()->pool(), platform::Pool::kManaged);
}

TEST_F(BufferTest, QuadBufferLayout)
{
    ASSERT_TRUE(StartWindow(800, 600));
    cQuadBuffer& quads = Graphics()->GetQuadBuffer();
    // 30000 quads with six indices each.
    ASSERT_EQ(quads.GetIndices().GetCount(), 180000u);
    const uint16_t* idx = quads.GetIndices().Lock(0, 0);
    ASSERT_NE(idx, nullptr);
    // Quad 16383 is the last whose corners fit 16 bits: it starts at 4 * 16383 = 65532 and ends at
    // 65535. Quad 1 reads 4, 5, 6, 6, 7, 4.
    for (uint32_t k : {0u, 1u, 100u, 16383u}) {
        const uint16_t b = uint16_t(4 * k);
        EXPECT_EQ(std::vector<uint16_t>(idx + 6 * k, idx + 6 * k + 6),
                  (std::vector<uint16_t>{b, uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 2), uint16_t(b + 3), b}));
    }
    // 16-bit values: from quad 16384 on they repeat the first quads'.
    EXPECT_EQ(0, std::memcmp(idx + 6 * 16384, idx, 6 * 2));
    EXPECT_EQ(0, std::memcmp(idx + 6 * 29999, idx + 6 * (29999 - 16384), 6 * 2));
    quads.GetIndices().Unlock();

    const auto* v = static_cast<const cQuadVertex*>(quads.GetVertices().Lock(0, 0));
    ASSERT_NE(v, nullptr);
    // Columns are x, y, z, u, v; z is not compared. The first four vertices form a unit quad, the
    // next four one of the window's size. In both, v is 1 at y 0 and 0 at the largest y.
    const float expected[8][5] = {{0, 0, 0, 0, 1}, {0, 1, 0, 0, 0},   {1, 1, 0, 1, 0},     {1, 0, 0, 1, 1},
                                  {0, 0, 0, 0, 1}, {0, 600, 0, 0, 0}, {800, 600, 0, 1, 0}, {800, 0, 0, 1, 1}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(v[i].x, expected[i][0]) << i;
        EXPECT_EQ(v[i].y, expected[i][1]) << i;
        EXPECT_EQ(v[i].u, expected[i][3]) << i;
        EXPECT_EQ(v[i].v, expected[i][4]) << i;
    }
    quads.GetVertices().Unlock();
}

TEST_F(BufferTest, ScreenQuadDrawsTintedWithDepthOff)
{
    ASSERT_TRUE(StartWindow());
    Graphics()->BeginFrame();
    Log().Clear();
    Graphics()->GetQuadBuffer().DrawScreenQuad({1.0f, 0.5f, 0.0f, 1.0f});
    ASSERT_EQ(Log().draws.size(), 1u);
    const platform::DrawRecord& d = Log().draws[0];
    // Vertex 4 starts the window-sized quad, after the four vertices of the unit quad.
    EXPECT_EQ(d.call.baseVertex, 4);
    EXPECT_EQ(d.call.primitiveCount, 2u);
    // The colour is given as red, green, blue, alpha and packed with alpha on top. Green 0.5 * 255
    // = 127.5 is cut to 127, or 7f.
    EXPECT_EQ(d.values.rs(platform::RenderState::kTextureFactor), 0xffff7f00u);
    EXPECT_EQ(d.values.tss(0, platform::TextureStageState::kColorArg2), uint32_t(platform::kTaTFactor));
    // The record holds the states as they were during the draw. Depth testing is off there, yet
    // the setting and the device, read afterwards, have it on again: the draw must not leak its
    // state.
    EXPECT_EQ(d.values.rs(platform::RenderState::kZEnable), 0u);
    EXPECT_TRUE(Graphics()->GetDepthTest());
    // Starts at 0, the opposite of the expected value, so a query that writes nothing cannot pass.
    uint32_t z = 0;
    Device().GetRenderState(platform::RenderState::kZEnable, &z);
    EXPECT_EQ(z, 1u);
    Graphics()->EndFrame();
}

TEST_F(BufferTest, TrianglesDrawWithoutIndicesFromTheirFirstVertex)
{
    ASSERT_TRUE(StartWindow());
    cDirectGraphicsVertexBuffer b;
    b.Create(cColorVertex::kFVF, nullptr, 0);
    b.SetCount(12);
    Graphics()->BeginFrame();
    b.Bind();
    Log().Clear();
    // Three triangles from vertex 3 use vertices 3 to 11, exactly up to the end of the 12.
    EXPECT_EQ(Graphics()->DrawTriangles(3, 3), platform::GpuResult::kOk);
    ASSERT_EQ(Log().draws.size(), 1u);
    const platform::DrawCall& call = Log().draws[0].call;
    EXPECT_EQ(call.type, platform::PrimitiveType::kTriangleList);
    EXPECT_FALSE(call.indexed);
    EXPECT_EQ(call.start, 3u);
    EXPECT_EQ(call.primitiveCount, 3u);
    Graphics()->EndFrame();
}

// 16-bit indices reach 65536 vertices, or 16384 quads. Of 20000 quads the first draw takes 16384
// (32768 triangles) and the second the other 3616 (7232 triangles), with base vertex 65536 added
// to the same repeating indices.
TEST_F(BufferTest, QuadDrawsPastTheIndexReachAreSplit)
{
    ASSERT_TRUE(StartWindow());
    constexpr uint32_t kQuads = 20000;
    cDirectGraphicsVertexBuffer b;
    b.Create(cColorVertex::kFVF, nullptr, 0);
    b.SetCount(kQuads * 4);
    Graphics()->BeginFrame();
    b.Bind();
    // The split applies to the quad buffer's indices, so these must be bound before the draw.
    Graphics()->GetQuadBuffer().BindIndices();
    Log().Clear();
    EXPECT_EQ(Graphics()->DrawIndexedTriangles(kQuads * 4, kQuads * 2), platform::GpuResult::kOk);
    ASSERT_EQ(Log().draws.size(), 2u);
    EXPECT_EQ(Log().draws[0].call.baseVertex, 0);
    EXPECT_EQ(Log().draws[0].call.primitiveCount, 32768u);
    EXPECT_EQ(Log().draws[1].call.baseVertex, 65536);
    EXPECT_EQ(Log().draws[1].call.primitiveCount, (kQuads - 16384) * 2);
    EXPECT_EQ(Log().draws[0].values.tss(0, platform::TextureStageState::kColorArg2), uint32_t(platform::kTaDiffuse));

    // Other index buffers are drawn as they are.
    cDirectGraphicsIndexBuffer other;
    // Makes room for three indices without writing any; the test looks at the recorded call, not
    // at what it would draw.
    other.SetCount(3);
    other.Bind();
    Log().Clear();
    Graphics()->DrawIndexedTriangles(3, 1);
    ASSERT_EQ(Log().draws.size(), 1u);
    EXPECT_EQ(Log().draws[0].call.baseVertex, 0);
    Graphics()->EndFrame();
}
