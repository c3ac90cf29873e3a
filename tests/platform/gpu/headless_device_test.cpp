/*
 * Checks the GPU device interface against a headless implementation that needs no window. The
 * fixture builds a new system and a 320 by 240 device for each test, and the test body then drives
 * that device directly. Results are judged in three ways: by the returned codes, by contents read
 * back through locks or ReadPixels, and by the call log that the system keeps for its device. The
 * thread that creates the device and runs the test body acts as the render thread; other threads
 * may create and fill objects but not draw or touch state. Draws count only between BeginScene and
 * EndScene, with the vertex buffer unlocked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/gpu/headless_gpu.h"
#include "platform/gpu/vertex_format.h"

namespace platform {
namespace {

// Five packed floats, 20 bytes: position at offset 0 and one texture coordinate pair at offset 12.
// The order must agree with kHeadlessQuadFvf and with the elements in the declaration test, and
// the size serves as both stream stride and buffer unit.
struct HeadlessQuadVertex {
    float x, y, z, u, v;
};
constexpr uint32_t kHeadlessQuadFvf = kFvfXyz | kFvfTex1;

// GoogleTest constructs a new fixture for each test, so log entries, bindings and render states do
// not carry over from one test to the next.
class HeadlessDeviceTest : public ::testing::Test {
protected:
    // The multithreaded flag is there for the tests whose loader threads use the device alongside
    // the render thread. CreateDevice also fills in mParams, for example the back buffer format,
    // and tests copy the completed values for Reset.
    void SetUp() override
    {
        mParams.backBufferWidth = 320;
        mParams.backBufferHeight = 240;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // mDevice without a null check.
        ASSERT_EQ(mSystem.CreateDevice(&mParams, kCreateHardwareVertexProcessing | kCreateMultithreaded, &mDevice),
                  GpuResult::kOk);
    }

    // The argument counts vertices, not quads: 4 gives an 80-byte buffer. The contents are left
    // unwritten, which is enough for tests that only look at range checks and records.
    std::shared_ptr<GpuVertexBuffer> MakeQuads(uint32_t vertices)
    {
        std::shared_ptr<GpuVertexBuffer> vb;
        EXPECT_EQ(mDevice->CreateVertexBuffer(vertices * sizeof(HeadlessQuadVertex), kUsageWriteOnly, kHeadlessQuadFvf,
                                              Pool::kManaged, &vb),
                  GpuResult::kOk);
        return vb;
    }

    // Each index takes two bytes, so six values make a 12-byte buffer. The buffer must be unlocked
    // again before it is returned, ready for drawing.
    std::shared_ptr<GpuIndexBuffer> MakeIndices(std::vector<uint16_t> values)
    {
        std::shared_ptr<GpuIndexBuffer> ib;
        EXPECT_EQ(mDevice->CreateIndexBuffer(static_cast<uint32_t>(values.size() * 2), kUsageWriteOnly,
                                             Format::kIndex16, Pool::kManaged, &ib),
                  GpuResult::kOk);
        void* p = nullptr;
        // Offset 0 with size 0 locks the whole buffer, so the copy below may fill all of it.
        EXPECT_EQ(ib->Lock(0, 0, &p, 0), GpuResult::kOk);
        memcpy(p, values.data(), values.size() * 2);
        ib->Unlock();
        return ib;
    }

    // Reads one state and reports a failed call as a test failure, so callers can compare the
    // value directly. The function shares its name with the enum; RenderState::kZFunc still finds
    // the enum, because lookup before :: ignores functions.
    uint32_t RenderState(RenderState s)
    {
        uint32_t v = 0;
        EXPECT_EQ(mDevice->GetRenderState(s, &v), GpuResult::kOk);
        return v;
    }

    HeadlessGpuSystem mSystem;
    PresentParameters mParams;
    // Declared after mSystem, so it is destroyed first: members go in reverse order, and the
    // device is gone before the system that made it and holds its log.
    std::unique_ptr<GpuDevice> mDevice;
};

TEST_F(HeadlessDeviceTest, StartsWithTheFixedFunctionDefaults)
{
    EXPECT_EQ(RenderState(RenderState::kZEnable), 1u);
    EXPECT_EQ(RenderState(RenderState::kZFunc), kCmpLessEqual);
    EXPECT_EQ(RenderState(RenderState::kCullMode), kCullCcw);
    EXPECT_EQ(RenderState(RenderState::kLighting), 1u);
    EXPECT_EQ(RenderState(RenderState::kTextureFactor), 0xffffffffu);
    uint32_t v = 0;
    mDevice->GetTextureStageState(0, TextureStageState::kColorOp, &v);
    EXPECT_EQ(v, kTopModulate);
    // Only stage 0 starts switched on; stage 1 is already disabled, so a texture bound there has
    // no effect until its color operation is set.
    mDevice->GetTextureStageState(1, TextureStageState::kColorOp, &v);
    EXPECT_EQ(v, kTopDisable);
    // Each stage defaults to the coordinate set with its own number. Stage 3 is asked because at
    // stage 0 the expected value could not be told from a plain zero.
    mDevice->GetTextureStageState(3, TextureStageState::kTexCoordIndex, &v);
    EXPECT_EQ(v, 3u);
    mDevice->GetSamplerState(0, SamplerState::kMinFilter, &v);
    EXPECT_EQ(v, kFilterPoint);
    Viewport vp;
    mDevice->GetViewport(&vp);
    EXPECT_EQ(vp, (Viewport{0, 0, 320, 240, 0, 1}));
    // A windowed device without a format takes the desktop's.
    EXPECT_EQ(mParams.backBufferFormat, Format::kX8R8G8B8);
}

TEST_F(HeadlessDeviceTest, RecordsEveryStateCallInOrder)
{
    // Drops whatever was recorded earlier, so the exact counts below cover just the four setters
    // that follow.
    mSystem.log().Clear();
    mDevice->SetSamplerState(0, SamplerState::kMinFilter, kFilterLinear);
    mDevice->SetSamplerState(0, SamplerState::kMinFilter, kFilterLinear); // same value: still a call
    mDevice->SetRenderState(RenderState::kAlphaBlendEnable, 1);
    mDevice->SetTextureStageState(0, TextureStageState::kColorArg2, kTaTFactor);
    const GpuCallLog& log = mSystem.log();
    EXPECT_EQ(log.CountSamplerState(0, SamplerState::kMinFilter), 2u);
    EXPECT_EQ(log.CountRenderState(RenderState::kAlphaBlendEnable), 1u);
    EXPECT_EQ(log.CountStageState(0, TextureStageState::kColorArg2), 1u);
    // The repeated sampler value has its own entry, so four setters give four entries and index 3
    // is the last of them, the texture stage call.
    ASSERT_EQ(log.calls.size(), 4u);
    EXPECT_EQ(log.calls[3].value, kTaTFactor);
    // Out-of-range names are refused.
    EXPECT_EQ(mDevice->SetTextureStageState(8, TextureStageState::kColorOp, 1), GpuResult::kInvalidCall);
    // The palette runs from 0 to 255, so 256 is the first index refused, just as stage 8 is one
    // past the last stage.
    EXPECT_EQ(mDevice->SetTransform(WorldMatrix(256), Matrix{}), GpuResult::kInvalidCall);
}

TEST_F(HeadlessDeviceTest, TransformsIncludeTexturesAndThePalette)
{
    Matrix m;
    // One changed element is enough to tell this matrix from the default one that the untouched
    // slots return.
    m.m[2][0] = 0.25f;
    EXPECT_EQ(mDevice->SetTransform(TextureTransform(7), m), GpuResult::kOk);
    EXPECT_EQ(mDevice->SetTransform(WorldMatrix(255), m), GpuResult::kOk);
    Matrix out;
    mDevice->GetTransform(TransformState::kTexture7, &out);
    EXPECT_EQ(out, m);
    mDevice->GetTransform(WorldMatrix(255), &out);
    EXPECT_EQ(out, m);
    // World matrix 0 still holds its default, which shows that writing palette entry 255 did not
    // land in the first slot.
    mDevice->GetTransform(TransformState::kWorld, &out);
    EXPECT_EQ(out, Matrix{});
}

TEST_F(HeadlessDeviceTest, ForcedLossAnswersLostThenNotResetUntilReset)
{
    EXPECT_EQ(mDevice->TestCooperativeLevel(), GpuResult::kOk);
    mDevice->ForceDeviceLost();
    // The query itself moves the state on: the first one after a loss answers lost, and the next
    // answers not reset. Swapping or dropping one of these calls changes what the later ones see.
    EXPECT_EQ(mDevice->TestCooperativeLevel(), GpuResult::kDeviceLost);
    EXPECT_EQ(mDevice->TestCooperativeLevel(), GpuResult::kDeviceNotReset);
    // Present has no separate answer for the second stage; it reports lost until a reset succeeds.
    EXPECT_EQ(mDevice->Present(), GpuResult::kDeviceLost);
    PresentParameters p = mParams;
    EXPECT_EQ(mDevice->Reset(&p), GpuResult::kOk);
    EXPECT_EQ(mDevice->TestCooperativeLevel(), GpuResult::kOk);
    // A reset before the device is ready to be reset fails.
    mDevice->ForceDeviceLost();
    // This reset comes before any query has seen the loss, so it is refused and leaves the state
    // alone: the next query still answers lost, and only the one after it answers not reset.
    EXPECT_EQ(mDevice->Reset(&p), GpuResult::kDeviceLost);
    EXPECT_EQ(mDevice->TestCooperativeLevel(), GpuResult::kDeviceLost);
    EXPECT_EQ(mDevice->TestCooperativeLevel(), GpuResult::kDeviceNotReset);
    EXPECT_EQ(mDevice->Reset(&p), GpuResult::kOk);
}

TEST_F(HeadlessDeviceTest, ResetNeedsEveryDefaultPoolObjectReleased)
{
    std::shared_ptr<GpuTexture> target;
    ASSERT_EQ(mDevice->CreateTexture(320, 240, 1, kUsageRenderTarget, Format::kA8R8G8B8, Pool::kDefault, &target),
              GpuResult::kOk);
    std::shared_ptr<GpuVertexBuffer> dynamic;
    ASSERT_EQ(
        mDevice->CreateVertexBuffer(64, kUsageDynamic | kUsageWriteOnly, kHeadlessQuadFvf, Pool::kDefault, &dynamic),
        GpuResult::kOk);
    std::shared_ptr<GpuTexture> managed;
    ASSERT_EQ(mDevice->CreateTexture(8, 8, 1, 0, Format::kA8R8G8B8, Pool::kManaged, &managed), GpuResult::kOk);
    // Binding both default-pool objects gives the device references of its own, so the resets
    // below can tell a binding from a reference held by the caller.
    mDevice->SetRenderTarget(0, target->GetSurfaceLevel(0));
    mDevice->SetStreamSource(0, dynamic, 0, sizeof(HeadlessQuadVertex));
    mDevice->SetRenderState(RenderState::kCullMode, kCullNone);

    PresentParameters p = mParams;
    p.backBufferWidth = 640;
    p.backBufferHeight = 480;
    // Refused while the test still holds both target and dynamic. The managed texture stays alive
    // through the whole test and does not stand in the way of the final reset.
    EXPECT_EQ(mDevice->Reset(&p), GpuResult::kInvalidCall);
    target.reset();
    // Releasing one object is not enough: the vertex buffer is still held here.
    EXPECT_EQ(mDevice->Reset(&p), GpuResult::kInvalidCall);
    // Bound only by the device now: the reset drops the binding itself.
    dynamic.reset();
    EXPECT_EQ(mDevice->Reset(&p), GpuResult::kOk);
    // A successful reset also returns render states to their defaults, so the kCullNone set
    // earlier is gone and a caller has to set its states again.
    EXPECT_EQ(RenderState(RenderState::kCullMode), kCullCcw);
    Viewport vp;
    mDevice->GetViewport(&vp);
    EXPECT_EQ(vp.width, 640u);
    SurfaceDesc desc;
    // Target 0 is no longer the texture bound before the reset but the new back buffer, already at
    // the new size.
    mDevice->GetRenderTarget(0)->GetDesc(&desc);
    EXPECT_EQ(desc.width, 640u);
    EXPECT_EQ(desc.usage, kUsageRenderTarget);
    EXPECT_EQ(desc.pool, Pool::kDefault);
}

TEST_F(HeadlessDeviceTest, AStaleBackBufferCannotBecomeTheTarget)
{
    // Holding the old back buffer does not block the reset, unlike holding a default-pool texture.
    // The reset uses unchanged sizes, so the refusal below comes from the surface being outdated
    // and not from a mismatch in dimensions.
    std::shared_ptr<GpuSurface> old = mDevice->GetBackBuffer();
    PresentParameters p = mParams;
    ASSERT_EQ(mDevice->Reset(&p), GpuResult::kOk);
    EXPECT_EQ(mDevice->SetRenderTarget(0, old), GpuResult::kInvalidCall);
    EXPECT_EQ(mDevice->SetRenderTarget(0, mDevice->GetBackBuffer()), GpuResult::kOk);
}

TEST_F(HeadlessDeviceTest, CreationRefusalsReachTheCaller)
{
    HeadlessGpuSystem picky;
    // The hook decides whether a parameter set is supported. It ignores the creation flags, so the
    // flag check at the end of the test is the system's own.
    picky.config().accept = [](const PresentParameters& p, uint32_t) {
        return p.depthStencilFormat == Format::kD16 && p.backBufferFormat == Format::kX8R8G8B8;
    };
    PresentParameters p;
    p.windowed = false;
    p.backBufferWidth = 1024;
    p.backBufferHeight = 768;
    p.backBufferFormat = Format::kA8R8G8B8;
    std::unique_ptr<GpuDevice> device;
    // Both formats fail the hook here. The caller gets kNotAvailable and a null device, and can
    // change the same parameters and try again, as the next lines do.
    EXPECT_EQ(picky.CreateDevice(&p, kCreateHardwareVertexProcessing, &device), GpuResult::kNotAvailable);
    EXPECT_EQ(device, nullptr);
    p.depthStencilFormat = Format::kD16;
    p.backBufferFormat = Format::kX8R8G8B8;
    EXPECT_EQ(picky.CreateDevice(&p, kCreateSoftwareVertexProcessing, &device), GpuResult::kOk);
    // Exactly one kind of vertex processing.
    EXPECT_EQ(picky.CreateDevice(&p, 0, &device), GpuResult::kInvalidCall);
}

TEST_F(HeadlessDeviceTest, SetRenderTargetCoversTheWholeSurface)
{
    std::shared_ptr<GpuTexture> target;
    ASSERT_EQ(mDevice->CreateTexture(64, 32, 1, kUsageRenderTarget, Format::kA8R8G8B8, Pool::kDefault, &target),
              GpuResult::kOk);
    // Moves the viewport away from the full surface first, so that the full 64 by 32 seen
    // afterwards must come from the target change.
    mDevice->SetViewport({10, 10, 100, 100, 0, 1});
    mDevice->SetRenderTarget(0, target->GetSurfaceLevel(0));
    Viewport vp;
    mDevice->GetViewport(&vp);
    EXPECT_EQ(vp, (Viewport{0, 0, 64, 32, 0, 1}));
    // The width alone would fit, but 32 + 64 = 96 reaches past the 64-pixel target, so offset and
    // size are checked together.
    EXPECT_EQ(mDevice->SetViewport({32, 0, 64, 32, 0, 1}), GpuResult::kInvalidCall); // wider than it
    std::shared_ptr<GpuTexture> plain;
    mDevice->CreateTexture(8, 8, 1, 0, Format::kA8R8G8B8, Pool::kManaged, &plain);
    // This texture was made without the render target usage, so its surface cannot be bound as
    // one.
    EXPECT_EQ(mDevice->SetRenderTarget(0, plain->GetSurfaceLevel(0)), GpuResult::kInvalidCall);
    // Render targets live in the default pool only.
    EXPECT_EQ(mDevice->CreateTexture(8, 8, 1, kUsageRenderTarget, Format::kA8R8G8B8, Pool::kManaged, &plain),
              GpuResult::kInvalidCall);
}

TEST_F(HeadlessDeviceTest, ClearFillsOnlyTheViewportAndScissor)
{
    // The viewport spans x 100 to 200 and y 50 to 150, the scissor x 0 to 150 and y 0 to 240.
    // Their overlap is x 100 to 150 and y 50 to 150, with the right and bottom edges excluded.
    mDevice->SetViewport({100, 50, 100, 100, 0, 1});
    mDevice->SetScissorRect({0, 0, 150, 240});
    mDevice->SetRenderState(RenderState::kScissorTestEnable, 1);
    ASSERT_EQ(mDevice->Clear(0, nullptr, kClearTarget | kClearZBuffer, 0xff102030, 1, 0), GpuResult::kOk);
    std::vector<uint8_t> pixels;
    uint32_t w = 0, h = 0;
    ASSERT_EQ(mDevice->ReadPixels(*mDevice->GetBackBuffer(), &pixels, &w, &h), GpuResult::kOk);
    ASSERT_EQ(w, 320u);
    auto at = [&](int x, int y) {
        // Pixels are read back as four bytes in the order B, G, R, A without row padding. The
        // lambda joins them into the 0xAARRGGBB form that Clear takes, so the two can be compared
        // directly.
        const uint8_t* p = &pixels[(size_t(y) * w + x) * 4];
        return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    };
    EXPECT_EQ(at(100, 50), 0xff102030u);
    EXPECT_EQ(at(149, 149), 0xff102030u);
    // The mask drops alpha, so outside the cleared area only the color channels are required to be
    // zero.
    EXPECT_EQ(at(150, 100) & 0xffffff, 0u); // right of the scissor
    EXPECT_EQ(at(120, 150) & 0xffffff, 0u); // below the viewport
    EXPECT_EQ(at(99, 60) & 0xffffff, 0u);   // left of the viewport
    ASSERT_EQ(mSystem.log().clears.size(), 1u);
    // The log keeps the clipped rectangle as left, top, right, bottom, even though the call itself
    // passed no rectangles.
    EXPECT_EQ(mSystem.log().clears[0].rect, (Rect{100, 50, 150, 150}));
}

TEST_F(HeadlessDeviceTest, BufferLocksShowCurrentContentsAndCheckRanges)
{
    std::shared_ptr<GpuVertexBuffer> vb = MakeQuads(4);
    void* p = nullptr;
    // Locks bytes 20 to 40, the second of four vertices. The returned pointer already includes the
    // offset, so the vertex is copied to its start.
    ASSERT_EQ(vb->Lock(20, 20, &p, kLockDiscard), GpuResult::kOk);
    HeadlessQuadVertex v{1, 2, 3, 4, 5};
    memcpy(p, &v, sizeof v);
    vb->Unlock();
    // A later lock, also a discarding one, sees what was written.
    ASSERT_EQ(vb->Lock(0, 0, &p, kLockDiscard), GpuResult::kOk);
    HeadlessQuadVertex back;
    // This lock began at offset 0, so the 20 bytes must be added by hand to reach the same vertex.
    memcpy(&back, static_cast<uint8_t*>(p) + 20, sizeof back);
    EXPECT_EQ(back.z, 3);
    vb->Unlock();
    // The dirty range is a begin and an exclusive end in bytes; after the lock of the whole buffer
    // it covers all 80.
    EXPECT_EQ(vb->dirtyBegin, 0u);
    EXPECT_EQ(vb->dirtyEnd, 80u);
    // 60 + 40 = 100 runs past the 80 bytes. A refused lock also clears the pointer, so the address
    // from the earlier lock cannot be used by mistake.
    EXPECT_EQ(vb->Lock(60, 40, &p, 0), GpuResult::kInvalidCall);
    EXPECT_EQ(p, nullptr);
    // Size 0 does not excuse a bad offset: 81 lies beyond the end of the buffer.
    EXPECT_EQ(vb->Lock(81, 0, &p, 0), GpuResult::kInvalidCall);
    EXPECT_EQ(vb->Unlock(), GpuResult::kInvalidCall); // nothing locked
}

TEST_F(HeadlessDeviceTest, TexturesHaveLevelsDescriptionsAndPitches)
{
    std::shared_ptr<GpuTexture> t;
    ASSERT_EQ(mDevice->CreateTexture(100, 30, 0, 0, Format::kA8R8G8B8, Pool::kManaged, &t), GpuResult::kOk);
    // Asking for 0 levels builds the full chain. The width goes 100, 50, 25, 12, 6, 3, 1, while
    // the height reaches 1 earlier and stays there.
    EXPECT_EQ(t->GetLevelCount(), 7u); // 100x30 down to 1x1
    SurfaceDesc desc;
    ASSERT_EQ(t->GetLevelDesc(2, &desc), GpuResult::kOk);
    EXPECT_EQ(desc.width, 25u);
    // Halving rounds down: 30, 15, 7.
    EXPECT_EQ(desc.height, 7u);
    EXPECT_EQ(t->GetLevelDesc(7, &desc), GpuResult::kInvalidCall);
    LockedRect r;
    Rect part{4, 2, 8, 3};
    ASSERT_EQ(t->LockRect(0, &r, &part, 0), GpuResult::kOk);
    // The pitch is that of the whole level, 100 pixels of 4 bytes, even when only a part is
    // locked.
    EXPECT_EQ(r.pitch, 400);
    static_cast<uint8_t*>(r.bits)[0] = 0xab;
    t->UnlockRect(0);
    ASSERT_EQ(t->LockRect(0, &r, nullptr, kLockReadOnly), GpuResult::kOk);
    // The partial lock pointed at its own corner, x 4 and y 2, so its first byte is found at 2 *
    // 400 + 4 * 4 = 816 from the start of the level.
    EXPECT_EQ(static_cast<uint8_t*>(r.bits)[2 * 400 + 4 * 4], 0xab);
    t->UnlockRect(0);
    Rect outside{90, 0, 101, 1};
    EXPECT_EQ(t->LockRect(0, &r, &outside, 0), GpuResult::kInvalidCall);

    std::shared_ptr<GpuTexture> dxt;
    ASSERT_EQ(mDevice->CreateTexture(10, 6, 1, 0, Format::kDxt1, Pool::kManaged, &dxt), GpuResult::kOk);
    ASSERT_EQ(dxt->LockRect(0, &r, nullptr, 0), GpuResult::kOk);
    // DXT1 stores 4 by 4 pixel blocks of 8 bytes. A width of 10 rounds up to three blocks, and the
    // pitch counts a row of blocks, not a row of pixels.
    EXPECT_EQ(r.pitch, 3 * 8); // three blocks a row
    dxt->UnlockRect(0);
    EXPECT_EQ(mDevice->CreateTexture(20000, 4, 1, 0, Format::kA8R8G8B8, Pool::kManaged, &t), GpuResult::kInvalidCall);
}

TEST_F(HeadlessDeviceTest, DrawsAreCheckedAndRecordedWithTheirState)
{
    std::shared_ptr<GpuVertexBuffer> vb = MakeQuads(8);
    std::shared_ptr<GpuIndexBuffer> ib = MakeIndices({0, 1, 2, 2, 3, 0});
    std::shared_ptr<GpuTexture> t;
    mDevice->CreateTexture(4, 4, 1, 0, Format::kA8R8G8B8, Pool::kManaged, &t);
    mDevice->SetStreamSource(0, vb, 0, sizeof(HeadlessQuadVertex));
    mDevice->SetIndices(ib);
    mDevice->SetFVF(kHeadlessQuadFvf);
    mDevice->SetTexture(0, t);
    mDevice->SetRenderState(RenderState::kTextureFactor, 0x80ff0000);

    EXPECT_EQ(mDevice->DrawIndexedPrimitive(PrimitiveType::kTriangleList, 4, 0, 4, 0, 2),
              GpuResult::kInvalidCall); // outside a scene
    mDevice->BeginScene();
    // Base vertex 4 plus indices 0 to 3 reaches vertices 4 to 7, the last of the eight. Two
    // triangles use all six indices, so this draw sits exactly on both limits.
    EXPECT_EQ(mDevice->DrawIndexedPrimitive(PrimitiveType::kTriangleList, 4, 0, 4, 0, 2), GpuResult::kOk);
    // Base vertex 5 reaches vertex 8 of an 8-vertex buffer.
    EXPECT_EQ(mDevice->DrawIndexedPrimitive(PrimitiveType::kTriangleList, 5, 0, 4, 0, 2), GpuResult::kInvalidCall);
    // More indices than the buffer holds.
    EXPECT_EQ(mDevice->DrawIndexedPrimitive(PrimitiveType::kTriangleList, 0, 0, 4, 0, 3), GpuResult::kInvalidCall);
    // A strip of two triangles takes four vertices, here 4 to 7; starting at 5 would need vertex
    // 8.
    EXPECT_EQ(mDevice->DrawPrimitive(PrimitiveType::kTriangleStrip, 4, 2), GpuResult::kOk);
    EXPECT_EQ(mDevice->DrawPrimitive(PrimitiveType::kTriangleStrip, 5, 2), GpuResult::kInvalidCall);
    void* p;
    vb->Lock(0, 0, &p, 0);
    // The draw itself would fit, and is refused because its vertex buffer is still locked.
    EXPECT_EQ(mDevice->DrawPrimitive(PrimitiveType::kTriangleList, 0, 1), GpuResult::kInvalidCall);
    vb->Unlock();
    // A stride too small for the layout.
    mDevice->SetStreamSource(0, vb, 0, 12);
    EXPECT_EQ(mDevice->DrawPrimitive(PrimitiveType::kTriangleList, 0, 1), GpuResult::kInvalidCall);
    mDevice->EndScene();

    const GpuCallLog& log = mSystem.log();
    // Only the two accepted draws have a draw record; the refused ones appear just in the general
    // call list.
    ASSERT_EQ(log.draws.size(), 2u);
    const DrawRecord& first = log.draws[0];
    EXPECT_TRUE(first.call.indexed);
    EXPECT_EQ(first.call.baseVertex, 4);
    // For an indexed draw this is the number of indices, two triangles of three, not the four
    // vertices they refer to.
    EXPECT_EQ(first.call.vertexCount, 6u);
    EXPECT_EQ(first.values.rs(RenderState::kTextureFactor), 0x80ff0000u);
    EXPECT_EQ(first.values.fvf, kHeadlessQuadFvf);
    // The record holds weak references, so the log does not keep textures or targets alive and
    // lock() is needed to compare them.
    EXPECT_EQ(first.textures[0].lock(), t);
    EXPECT_EQ(first.renderTarget.lock(), mDevice->GetBackBuffer()->texture());
    EXPECT_EQ(log.Count(GpuCallKind::kDrawIndexedPrimitive), 4u); // refused calls are recorded too
}

TEST_F(HeadlessDeviceTest, DeclarationsReplaceCodesAndTheOtherWayRound)
{
    const VertexElement elements[] = {{0, 0, DeclType::kFloat3, 0, DeclUsage::kPosition, 0},
                                      {0, 12, DeclType::kFloat2, 0, DeclUsage::kTexCoord, 0},
                                      DeclEnd()};
    std::shared_ptr<GpuVertexDeclaration> decl;
    ASSERT_EQ(mDevice->CreateVertexDeclaration(elements, &decl), GpuResult::kOk);
    // The end marker counts as an element, hence three for two attributes.
    EXPECT_EQ(decl->GetDeclaration().size(), 3u);
    mDevice->SetFVF(kHeadlessQuadFvf);
    mDevice->SetVertexDeclaration(decl);
    // Starts at a nonzero value so that the 0 below must have been written by GetFVF: with a
    // declaration set, no vertex format code is in force.
    uint32_t fvf = 1;
    mDevice->GetFVF(&fvf);
    EXPECT_EQ(fvf, 0u);
    mDevice->SetFVF(kHeadlessQuadFvf);
    EXPECT_EQ(mDevice->GetVertexDeclaration(), nullptr);
    // The position element is as before except for a 1 in its first field, and that is enough for
    // the declaration to be refused.
    const VertexElement bad[] = {{1, 0, DeclType::kFloat3, 0, DeclUsage::kPosition, 0}, DeclEnd()};
    EXPECT_EQ(mDevice->CreateVertexDeclaration(bad, &decl), GpuResult::kInvalidCall);
}

TEST_F(HeadlessDeviceTest, ColorFillWritesTheSurface)
{
    std::shared_ptr<GpuTexture> t;
    mDevice->CreateTexture(4, 4, 1, kUsageRenderTarget, Format::kA8R8G8B8, Pool::kDefault, &t);
    // Covers pixels 1 and 2 of row 1, as right and bottom are excluded. Pixel 1 is therefore
    // filled while pixel 0 in the same row keeps its zero.
    Rect r{1, 1, 3, 2};
    ASSERT_EQ(mDevice->ColorFill(*t->GetSurfaceLevel(0), &r, 0x11223344), GpuResult::kOk);
    LockedRect lr;
    t->LockRect(0, &lr, nullptr, kLockReadOnly);
    const uint8_t* row1 = static_cast<uint8_t*>(lr.bits) + lr.pitch;
    EXPECT_EQ(row1[4 + 0], 0x44); // B, G, R, A
    EXPECT_EQ(row1[4 + 3], 0x11);
    EXPECT_EQ(row1[0 + 3], 0);
    t->UnlockRect(0);
    // The right edge of 5 exceeds the 4-pixel width; the rectangle is refused and not clipped.
    Rect outside{0, 0, 5, 1};
    EXPECT_EQ(mDevice->ColorFill(*t->GetSurfaceLevel(0), &outside, 0), GpuResult::kInvalidCall);
}

// A loader thread creates and fills objects while the render thread sets
// state and draws: every entry is under the one device lock.
TEST_F(HeadlessDeviceTest, ThreadLoaderFillsWhileTheRenderThreadDraws)
{
    std::shared_ptr<GpuVertexBuffer> vb = MakeQuads(4);
    mDevice->SetStreamSource(0, vb, 0, sizeof(HeadlessQuadVertex));
    mDevice->SetFVF(kHeadlessQuadFvf);
    // Only the loader touches this vector until join, so it needs no lock of its own.
    std::vector<std::shared_ptr<GpuTexture>> made;
    std::thread loader([&] {
        for (int i = 0; i < 50; ++i) {
            std::shared_ptr<GpuTexture> t;
            // A fatal assertion in a lambda returns from the lambda only. The test body carries
            // on, and the size check after join then finds too few textures.
            ASSERT_EQ(mDevice->CreateTexture(16, 16, 1, 0, Format::kA8R8G8B8, Pool::kManaged, &t), GpuResult::kOk);
            LockedRect r;
            ASSERT_EQ(t->LockRect(0, &r, nullptr, 0), GpuResult::kOk);
            // Fills the level in one go, which relies on the pitch being exactly 16 * 4 bytes.
            memset(r.bits, i, 16 * 16 * 4);
            t->UnlockRect(0);
            made.push_back(std::move(t));
        }
        // Drawing is the render thread's.
        EXPECT_EQ(mDevice->Present(), GpuResult::kWrongThread);
    });
    for (int i = 0; i < 50; ++i) {
        mDevice->BeginScene();
        mDevice->SetRenderState(RenderState::kTextureFactor, i);
        mDevice->DrawPrimitive(PrimitiveType::kTriangleStrip, 0, 2);
        mDevice->EndScene();
    }
    loader.join();
    EXPECT_EQ(made.size(), 50u);
    // The log is read only after join, when no other thread is calling the device. The count also
    // stands in for checking each draw's result in the loop, since refused draws leave no record.
    EXPECT_EQ(mSystem.log().draws.size(), 50u);
}

// A loader making a large texture (its storage megabytes of new pages)
// does not hold up the render thread's device calls meanwhile. Held up, no
// call would end while it is made and one would wait for nearly all of it;
// a loaded machine may stall one call as long, but others end around it.
TEST_F(HeadlessDeviceTest, ThreadRenderThreadCallsGoOnWhileALoaderMakesALargeTexture)
{
    using Clock = std::chrono::steady_clock;
    std::shared_ptr<GpuVertexBuffer> vb = MakeQuads(4);
    mDevice->SetStreamSource(0, vb, 0, sizeof(HeadlessQuadVertex));
    mDevice->SetFVF(kHeadlessQuadFvf);
    // The flag done also publishes made and making: the loader writes both before setting it, so
    // these plain variables need no atomics.
    std::atomic<bool> started{false}, done{false};
    Clock::duration making{};
    Clock::time_point made{};
    std::thread loader([&] {
        std::shared_ptr<GpuTexture> t;
        started = true;
        const Clock::time_point begin = Clock::now();
        // The top level alone is 4096 * 4096 * 4 bytes, 64 MiB, and 0 levels adds the rest of the
        // chain. The size gives the render loop time to run during creation.
        EXPECT_EQ(mDevice->CreateTexture(4096, 4096, 0, 0, Format::kA8R8G8B8, Pool::kManaged, &t), GpuResult::kOk);
        made = Clock::now();
        making = made - begin;
        done = true;
    });
    while (!started)
        std::this_thread::yield();
    Clock::duration longest{};
    std::vector<Clock::time_point> ends;
    while (!done) {
        // Taken anew in each round, so the sleep at the end of the loop is not counted as waiting.
        const Clock::time_point begin = Clock::now();
        mDevice->BeginScene();
        mDevice->DrawPrimitive(PrimitiveType::kTriangleStrip, 0, 2);
        mDevice->EndScene();
        ends.push_back(Clock::now());
        longest = std::max(longest, ends.back() - begin);
        // A few hundred draws, not a log of millions.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    loader.join();
    // The loop may finish a call after the texture is ready but before it sees done, so only calls
    // that ended before made are counted.
    const auto meanwhile = std::count_if(ends.begin(), ends.end(), [&](Clock::time_point end) { return end < made; });
    // Either half is enough. If the texture takes 80 ms, the test passes when no round took 20 ms
    // or more, or when at least eight rounds ended during those 80 ms.
    EXPECT_TRUE(longest < making / 4 || meanwhile >= 8)
        << "a call waited " << std::chrono::duration<double, std::milli>(longest).count() << " ms of the texture's "
        << std::chrono::duration<double, std::milli>(making).count() << " ms, and " << meanwhile
        << " calls ended while it was made";
}

// The state is the render thread's: another thread's setters and getters
// are refused and leave it as it was, while creating objects still works.
TEST_F(HeadlessDeviceTest, ThreadStateCallsOffTheRenderThreadAreRefused)
{
    mDevice->SetRenderState(RenderState::kTextureFactor, 7);
    std::shared_ptr<GpuTexture> made;
    std::thread other([&] {
        uint32_t value = 0;
        EXPECT_EQ(mDevice->SetRenderState(RenderState::kTextureFactor, 9), GpuResult::kWrongThread);
        EXPECT_EQ(mDevice->GetRenderState(RenderState::kTextureFactor, &value), GpuResult::kWrongThread);
        EXPECT_EQ(mDevice->SetTransform(TransformState::kView, Matrix{}), GpuResult::kWrongThread);
        EXPECT_EQ(mDevice->SetFVF(kHeadlessQuadFvf), GpuResult::kWrongThread);
        // GetTexture returns the texture itself and no result code, so null is its only way to
        // refuse.
        EXPECT_EQ(mDevice->GetTexture(0), nullptr);
        EXPECT_EQ(mDevice->CreateTexture(4, 4, 1, 0, Format::kA8R8G8B8, Pool::kManaged, &made), GpuResult::kOk);
        EXPECT_EQ(mDevice->SetTexture(0, made), GpuResult::kWrongThread);
    });
    other.join();
    uint32_t value = 0;
    EXPECT_EQ(mDevice->GetRenderState(RenderState::kTextureFactor, &value), GpuResult::kOk);
    EXPECT_EQ(value, 7u);
    EXPECT_NE(made, nullptr);
    // Still empty, so the refused SetTexture changed nothing. The same texture is then accepted
    // from the render thread, which shows that an object made elsewhere is fully usable here.
    EXPECT_EQ(mDevice->GetTexture(0), nullptr);
    EXPECT_EQ(mDevice->SetTexture(0, made), GpuResult::kOk);
    EXPECT_EQ(mDevice->GetTexture(0), made);
}

} // namespace
} // namespace platform
