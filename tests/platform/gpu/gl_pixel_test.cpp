// Pixels drawn through the OpenGL backend on an offscreen context and read
// back. Skipped where no context can be made.

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "platform/d3dx/math.h"
#include "platform/d3dx/texture_loader.h"
#include "platform/gpu/gl_gpu.h"
#include "platform/gpu/vertex_format.h"

namespace platform {
namespace {

constexpr uint32_t kSize = 64;

struct QuadVertex {
    float x, y, z, u, v;
};
struct ColorVertex {
    float x, y, z;
    uint32_t argb;
    float u, v;
};
constexpr uint32_t kQuadFvf = kFvfXyz | kFvfTex1;
constexpr uint32_t kColorFvf = kFvfXyz | kFvfDiffuse | kFvfTex1;

class GlPixelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        mSystem = CreateOffscreenGpuSystem(&why);
        if (!mSystem)
            GTEST_SKIP() << "no OpenGL context: " << why;
        NewDevice();
    }

    // A device of its own for each test, or for each case of one.
    void NewDevice()
    {
        mDevice.reset();
        PresentParameters p;
        p.backBufferWidth = kSize;
        p.backBufferHeight = kSize;
        p.backBufferFormat = Format::kA8R8G8B8;
        ASSERT_EQ(mSystem->CreateDevice(&p, kCreateHardwareVertexProcessing | kCreateMultithreaded, &mDevice),
                  GpuResult::kOk);
        // Pixels with a top-left origin, y down.
        mDevice->SetTransform(TransformState::kProjection, MatrixOrthoOffCenterLH(0, kSize, kSize, 0, 0, 1));
        mDevice->SetRenderState(RenderState::kLighting, 0);
        mDevice->SetRenderState(RenderState::kCullMode, kCullNone);
        mDevice->SetRenderState(RenderState::kZEnable, 0);
    }

    void TearDown() override
    {
        mDevice.reset();
        mSystem.reset();
    }

    template <typename Vertex>
    std::shared_ptr<GpuVertexBuffer> Buffer(const std::vector<Vertex>& vertices, uint32_t fvf)
    {
        std::shared_ptr<GpuVertexBuffer> vb;
        EXPECT_EQ(mDevice->CreateVertexBuffer(static_cast<uint32_t>(vertices.size() * sizeof(Vertex)), kUsageWriteOnly,
                                              fvf, Pool::kManaged, &vb),
                  GpuResult::kOk);
        void* p;
        vb->Lock(0, 0, &p, 0);
        memcpy(p, vertices.data(), vertices.size() * sizeof(Vertex));
        vb->Unlock();
        return vb;
    }

    // A strip covering [x0, x1) x [y0, y1) in pixels, texture 0..1.
    std::shared_ptr<GpuVertexBuffer> Quad(float x0, float y0, float x1, float y1)
    {
        // Pixel centres are at integers: edges half a pixel before them.
        x0 -= 0.5f, y0 -= 0.5f, x1 -= 0.5f, y1 -= 0.5f;
        return Buffer<QuadVertex>({{x0, y0, 0, 0, 0}, {x1, y0, 0, 1, 0}, {x0, y1, 0, 0, 1}, {x1, y1, 0, 1, 1}},
                                  kQuadFvf);
    }

    void DrawStrip(const std::shared_ptr<GpuVertexBuffer>& vb, uint32_t stride, uint32_t fvf)
    {
        mDevice->SetStreamSource(0, vb, 0, stride);
        mDevice->SetFVF(fvf);
        ASSERT_EQ(mDevice->DrawPrimitive(PrimitiveType::kTriangleStrip, 0, 2), GpuResult::kOk);
    }

    std::shared_ptr<GpuTexture> SolidTexture(uint32_t argb, uint32_t size = 4)
    {
        std::shared_ptr<GpuTexture> t;
        EXPECT_EQ(mDevice->CreateTexture(size, size, 1, 0, Format::kA8R8G8B8, Pool::kManaged, &t), GpuResult::kOk);
        LockedRect r;
        t->LockRect(0, &r, nullptr, 0);
        for (uint32_t i = 0; i < size * size; ++i)
            memcpy(static_cast<uint8_t*>(r.bits) + i * 4, &argb, 4);
        t->UnlockRect(0);
        return t;
    }

    // A stream of 8 x 8 quads side by side from the origin, four vertices
    // each in the given colours, drawn in their vertex colour.
    template <size_t N>
    void UseQuadsInARow(const uint32_t (&colours)[N])
    {
        std::vector<ColorVertex> v;
        for (uint32_t q = 0; q < N; ++q) {
            const float x0 = 8.0f * q - 0.5f, x1 = x0 + 8, y0 = -0.5f, y1 = 7.5f;
            for (const auto& [x, y] : {std::pair{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}})
                v.push_back({x, y, 0, colours[q], 0, 0});
        }
        mDevice->SetStreamSource(0, Buffer(v, kColorFvf), 0, sizeof(ColorVertex));
        mDevice->SetFVF(kColorFvf);
        mDevice->SetTextureStageState(0, TextureStageState::kColorArg2, kTaDiffuse);
        mDevice->SetTextureStageState(0, TextureStageState::kColorOp, kTopSelectArg2);
        mDevice->SetTextureStageState(0, TextureStageState::kAlphaOp, kTopSelectArg2);
        mDevice->SetTextureStageState(0, TextureStageState::kAlphaArg2, kTaDiffuse);
    }

    void Pixels(const GpuSurface& surface)
    {
        ASSERT_EQ(mDevice->ReadPixels(surface, &mPixels, &mWidth, &mHeight), GpuResult::kOk);
    }
    void BackBufferPixels() { Pixels(*mDevice->GetBackBuffer()); }

    uint32_t At(uint32_t x, uint32_t y) const
    {
        const uint8_t* p = &mPixels[(size_t{y} * mWidth + x) * 4];
        return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }

    void ExpectColor(uint32_t x, uint32_t y, uint32_t argb, int tolerance = 1) const
    {
        uint32_t got = At(x, y);
        for (int shift = 0; shift < 32; shift += 8) {
            int a = (got >> shift) & 0xff, b = (argb >> shift) & 0xff;
            EXPECT_LE(std::abs(a - b), tolerance)
                << "pixel " << x << "," << y << ": got " << std::hex << got << " want " << argb;
        }
    }

    std::unique_ptr<GpuSystem> mSystem;
    std::unique_ptr<GpuDevice> mDevice;
    std::vector<uint8_t> mPixels;
    uint32_t mWidth = 0, mHeight = 0;
};

TEST_F(GlPixelTest, TextureFactorTintsTheTexture)
{
    mDevice->BeginScene();
    mDevice->Clear(0, nullptr, kClearTarget | kClearZBuffer, 0xff000000, 1, 0);
    mDevice->SetTexture(0, SolidTexture(0xff808080));
    mDevice->SetRenderState(RenderState::kTextureFactor, 0xff40ff80);
    mDevice->SetTextureStageState(0, TextureStageState::kColorArg2, kTaTFactor);
    mDevice->SetTextureStageState(0, TextureStageState::kAlphaOp, kTopModulate);
    mDevice->SetTextureStageState(0, TextureStageState::kAlphaArg2, kTaTFactor);
    DrawStrip(Quad(8, 8, 40, 24), sizeof(QuadVertex), kQuadFvf);
    mDevice->EndScene();
    BackBufferPixels();
    // Red 0x80 x 0x40, green 0x80 x 0xff, blue 0x80 x 0x80, each / 255.
    ExpectColor(8, 8, 0xff208040);
    ExpectColor(39, 23, 0xff208040);
    ExpectColor(40, 8, 0xff000000, 0); // the right edge is outside
    ExpectColor(8, 24, 0xff000000, 0); // the bottom edge is outside
    ExpectColor(7, 8, 0xff000000, 0);
}

TEST_F(GlPixelTest, VertexColoursReachTheirPixelCentres)
{
    mDevice->BeginScene();
    mDevice->Clear(0, nullptr, kClearTarget, 0xff000000, 1, 0);
    mDevice->SetTextureStageState(0, TextureStageState::kColorArg2, kTaDiffuse);
    mDevice->SetTextureStageState(0, TextureStageState::kAlphaOp, kTopSelectArg2);
    mDevice->SetTextureStageState(0, TextureStageState::kAlphaArg2, kTaDiffuse);
    // Vertices on pixel centres 0 and 32: the corner pixels carry exactly
    // their vertex's colour.
    std::vector<ColorVertex> quad = {{0, 0, 0, 0xffff0000, 0, 0},
                                     {32, 0, 0, 0xff00ff00, 1, 0},
                                     {0, 32, 0, 0xff0000ff, 0, 1},
                                     {32, 32, 0, 0xffffffff, 1, 1}};
    DrawStrip(Buffer(quad, kColorFvf), sizeof(ColorVertex), kColorFvf);
    // A flat second quad below.
    std::vector<ColorVertex> flat = {{0, 40, 0, 0x80123456, 0, 0},
                                     {32, 40, 0, 0x80123456, 1, 0},
                                     {0, 48, 0, 0x80123456, 0, 1},
                                     {32, 48, 0, 0x80123456, 1, 1}};
    DrawStrip(Buffer(flat, kColorFvf), sizeof(ColorVertex), kColorFvf);
    mDevice->EndScene();
    BackBufferPixels();
    ExpectColor(0, 0, 0xffff0000);
    ExpectColor(16, 0, 0xff808000, 2); // halfway from red to green
    ExpectColor(0, 16, 0xff800080, 2); // halfway from red to blue
    ExpectColor(32, 0, 0xff000000, 0); // centre on the right edge: not drawn
    ExpectColor(0, 32, 0xff000000, 0); // centre on the bottom edge: not drawn
    ExpectColor(0, 31, 0xff0800f7, 2);
    ExpectColor(10, 44, 0x80123456);
}

TEST_F(GlPixelTest, PngScreenQuadMatchesItsPixels)
{
    DecodedImage image;
    image.format = Format::kA8R8G8B8;
    image.levels.assign(1, {kSize, kSize, kSize * 4, {}});
    for (uint32_t y = 0; y < kSize; ++y) {
        for (uint32_t x = 0; x < kSize; ++x) {
            uint8_t px[4] = {uint8_t(x * 4), uint8_t(y * 4), uint8_t((x ^ y) * 3), 255};
            image.levels[0].bytes.insert(image.levels[0].bytes.end(), px, px + 4);
        }
    }
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodeImageFile(image, ImageFileFormat::kPng, &png));
    std::shared_ptr<GpuTexture> texture;
    ASSERT_EQ(CreateTextureFromFileInMemoryEx(*mDevice, png.data(), png.size(), kImageSizeDefaultNonPow2,
                                              kImageSizeDefaultNonPow2, 1, 0, Format::kUnknown, Pool::kManaged,
                                              kImageFilterNone, kImageFilterNone, 0, nullptr, &texture),
              GpuResult::kOk);
    mDevice->BeginScene();
    mDevice->SetTexture(0, texture);
    mDevice->SetSamplerState(0, SamplerState::kMinFilter, kFilterPoint);
    mDevice->SetSamplerState(0, SamplerState::kMagFilter, kFilterPoint);
    mDevice->SetTextureStageState(0, TextureStageState::kColorOp, kTopSelectArg1);
    DrawStrip(Quad(0, 0, kSize, kSize), sizeof(QuadVertex), kQuadFvf);
    mDevice->EndScene();
    BackBufferPixels();
    EXPECT_EQ(mPixels, image.levels[0].bytes);
}

TEST_F(GlPixelTest, RenderTargetsComeOutUpright)
{
    std::shared_ptr<GpuTexture> target;
    ASSERT_EQ(mDevice->CreateTexture(kSize, kSize, 1, kUsageRenderTarget, Format::kA8R8G8B8, Pool::kDefault, &target),
              GpuResult::kOk);
    mDevice->BeginScene();
    ASSERT_EQ(mDevice->SetRenderTarget(0, target->GetSurfaceLevel(0)), GpuResult::kOk);
    mDevice->Clear(0, nullptr, kClearTarget, 0xff0000ff, 1, 0);
    mDevice->SetRenderState(RenderState::kTextureFactor, 0xffff0000);
    mDevice->SetTextureStageState(0, TextureStageState::kColorArg2, kTaTFactor);
    mDevice->SetTextureStageState(0, TextureStageState::kColorOp, kTopSelectArg2);
    DrawStrip(Quad(0, 0, kSize, 16), sizeof(QuadVertex), kQuadFvf); // red band at the top
    ASSERT_EQ(mDevice->SetRenderTarget(0, mDevice->GetBackBuffer()), GpuResult::kOk);
    mDevice->SetTexture(0, target);
    mDevice->SetTextureStageState(0, TextureStageState::kColorOp, kTopSelectArg1);
    DrawStrip(Quad(0, 0, kSize, kSize), sizeof(QuadVertex), kQuadFvf);
    mDevice->EndScene();
    ASSERT_EQ(mDevice->Present(), GpuResult::kOk);

    BackBufferPixels();
    ExpectColor(5, 0, 0xffff0000, 0);
    ExpectColor(5, 15, 0xffff0000, 0);
    ExpectColor(5, 16, 0xff0000ff, 0);
    ExpectColor(5, 63, 0xff0000ff, 0);
    // Locked, the target's row 0 is its top as well.
    LockedRect r;
    ASSERT_EQ(target->LockRect(0, &r, nullptr, kLockReadOnly), GpuResult::kOk);
    const uint8_t* top = static_cast<uint8_t*>(r.bits);
    EXPECT_EQ(top[2], 0xff); // red
    EXPECT_EQ(top[0], 0);
    const uint8_t* bottom = top + size_t(r.pitch) * (kSize - 1);
    EXPECT_EQ(bottom[0], 0xff); // blue
    target->UnlockRect(0);
}

TEST_F(GlPixelTest, BlendingDepthScissorAndCulling)
{
    std::shared_ptr<GpuTexture> target;
    ASSERT_EQ(mDevice->CreateTexture(kSize, kSize, 1, kUsageRenderTarget, Format::kA8R8G8B8, Pool::kDefault, &target),
              GpuResult::kOk);
    mDevice->BeginScene();
    mDevice->SetRenderTarget(0, target->GetSurfaceLevel(0));
    mDevice->Clear(0, nullptr, kClearTarget | kClearZBuffer, 0x00000000, 1, 0);
    mDevice->SetTextureStageState(0, TextureStageState::kColorArg2, kTaDiffuse);
    mDevice->SetTextureStageState(0, TextureStageState::kAlphaOp, kTopSelectArg2);
    mDevice->SetTextureStageState(0, TextureStageState::kAlphaArg2, kTaDiffuse);
    auto quad = [&](float x0, float y0, float x1, float y1, float z, uint32_t argb) {
        x0 -= 0.5f, y0 -= 0.5f, x1 -= 0.5f, y1 -= 0.5f;
        DrawStrip(
            Buffer<ColorVertex>(
                {{x0, y0, z, argb, 0, 0}, {x1, y0, z, argb, 0, 0}, {x0, y1, z, argb, 0, 0}, {x1, y1, z, argb, 0, 0}},
                kColorFvf),
            sizeof(ColorVertex), kColorFvf);
    };
    // Separate alpha with the maximum: colour blends normally, alpha keeps
    // the larger value.
    mDevice->SetRenderState(RenderState::kAlphaBlendEnable, 1);
    mDevice->SetRenderState(RenderState::kSrcBlend, kBlendSrcAlpha);
    mDevice->SetRenderState(RenderState::kDestBlend, kBlendInvSrcAlpha);
    mDevice->SetRenderState(RenderState::kSeparateAlphaBlendEnable, 1);
    mDevice->SetRenderState(RenderState::kBlendOpAlpha, kBlendOpMax);
    quad(0, 0, 16, 16, 0, 0x80ff0000);
    quad(0, 0, 16, 16, 0, 0x40000000);
    mDevice->SetRenderState(RenderState::kAlphaBlendEnable, 0);
    // Depth less-or-equal: the nearer quad stays, an equal one replaces.
    mDevice->SetRenderState(RenderState::kZEnable, 1);
    quad(16, 0, 32, 16, 0.25f, 0xff00ff00);
    quad(16, 0, 32, 16, 0.5f, 0xffff0000);
    quad(16, 8, 32, 16, 0.25f, 0xff0000ff);
    mDevice->SetRenderState(RenderState::kZEnable, 0);
    // Scissor.
    mDevice->SetScissorRect({32, 0, 40, 4});
    mDevice->SetRenderState(RenderState::kScissorTestEnable, 1);
    quad(32, 0, 48, 16, 0, 0xffffffff);
    mDevice->SetRenderState(RenderState::kScissorTestEnable, 0);
    // Culling: faces counter-clockwise on screen go, clockwise ones stay.
    mDevice->SetRenderState(RenderState::kCullMode, kCullCcw);
    auto strip = [&](std::vector<ColorVertex> v) {
        DrawStrip(Buffer<ColorVertex>(v, kColorFvf), sizeof(ColorVertex), kColorFvf);
    };
    const uint32_t y = 0xffffff00;
    // Bottom-left, bottom-right, top-left: counter-clockwise.
    strip({{47.5f, 15.5f, 0, y, 0, 0},
           {55.5f, 15.5f, 0, y, 0, 0},
           {47.5f, -0.5f, 0, y, 0, 0},
           {55.5f, -0.5f, 0, y, 0, 0}});
    // Top-left, top-right, bottom-left: clockwise.
    strip({{55.5f, -0.5f, 0, y, 0, 0},
           {63.5f, -0.5f, 0, y, 0, 0},
           {55.5f, 15.5f, 0, y, 0, 0},
           {63.5f, 15.5f, 0, y, 0, 0}});
    mDevice->SetRenderState(RenderState::kCullMode, kCullCw);
    strip({{47.5f, 31.5f, 0, y, 0, 0},
           {55.5f, 31.5f, 0, y, 0, 0},
           {47.5f, 15.5f, 0, y, 0, 0},
           {55.5f, 15.5f, 0, y, 0, 0}});
    mDevice->EndScene();
    Pixels(*target->GetSurfaceLevel(0));

    // 0x40 black over 0x80 red on transparent black: colour red * (1 - 0.25)
    // over red * 0.5; alpha max(0x80, 0x40).
    ExpectColor(4, 4, 0x80600000 | (0x00 << 8), 2);
    ExpectColor(20, 4, 0xff00ff00, 0);
    ExpectColor(20, 12, 0xff0000ff, 0);
    ExpectColor(33, 2, 0xffffffff, 0);
    ExpectColor(33, 5, 0x00000000, 0);
    ExpectColor(42, 2, 0x00000000, 0);
    ExpectColor(50, 8, 0x00000000, 0);
    ExpectColor(60, 8, 0xffffff00, 0);
    ExpectColor(50, 24, 0xffffff00, 0);
}

TEST_F(GlPixelTest, TextureTransformAndVertexBlending)
{
    // Left half red, right half green.
    std::shared_ptr<GpuTexture> t;
    ASSERT_EQ(mDevice->CreateTexture(2, 1, 1, 0, Format::kA8R8G8B8, Pool::kManaged, &t), GpuResult::kOk);
    LockedRect r;
    t->LockRect(0, &r, nullptr, 0);
    uint32_t texels[2] = {0xffff0000, 0xff00ff00};
    memcpy(r.bits, texels, 8);
    t->UnlockRect(0);
    mDevice->BeginScene();
    mDevice->Clear(0, nullptr, kClearTarget, 0xff000000, 1, 0);
    mDevice->SetTexture(0, t);
    mDevice->SetTextureStageState(0, TextureStageState::kColorOp, kTopSelectArg1);
    // u' = 0.5 u + 0.5: the whole quad shows the right half.
    Matrix m = MatrixScaling(0.5f, 1, 1);
    m.m[2][0] = 0.5f;
    mDevice->SetTransform(TransformState::kTexture0, m);
    mDevice->SetTextureStageState(0, TextureStageState::kTextureTransformFlags, kTtfCount2);
    DrawStrip(Quad(0, 0, 16, 16), sizeof(QuadVertex), kQuadFvf);
    mDevice->SetTextureStageState(0, TextureStageState::kTextureTransformFlags, kTtfDisable);
    mDevice->SetTexture(0, nullptr);

    // Blended vertices: weight 1 on palette entry 7, which moves them right
    // by 32 pixels.
    struct BlendVertex {
        float x, y, z;
        float weights[3];
        uint8_t indices[4];
    };
    constexpr uint32_t kBlendFvf = kFvfXyzB4 | kFvfLastBetaUByte4;
    auto v = [](float x, float y) { return BlendVertex{x - 0.5f, y - 0.5f, 0, {0, 1, 0}, {0, 7, 0, 0}}; };
    mDevice->SetTransform(WorldMatrix(7), MatrixTranslation(32, 0, 0));
    mDevice->SetRenderState(RenderState::kIndexedVertexBlendEnable, 1);
    mDevice->SetRenderState(RenderState::kVertexBlend, kVbf3Weights);
    mDevice->SetRenderState(RenderState::kTextureFactor, 0xff0000ff);
    mDevice->SetTextureStageState(0, TextureStageState::kColorOp, kTopSelectArg1);
    mDevice->SetTextureStageState(0, TextureStageState::kColorArg1, kTaTFactor);
    DrawStrip(Buffer<BlendVertex>({v(0, 32), v(16, 32), v(0, 48), v(16, 48)}, kBlendFvf), sizeof(BlendVertex),
              kBlendFvf);
    mDevice->EndScene();
    BackBufferPixels();
    ExpectColor(1, 8, 0xff00ff00, 0);
    ExpectColor(14, 8, 0xff00ff00, 0);
    ExpectColor(40, 40, 0xff0000ff, 0);
    ExpectColor(8, 40, 0xff000000, 0); // not at its own place
}

// A loader thread creates and fills a texture; the render thread draws it.
// The backend skips GL calls for state it believes is already set; each
// step here changes what one earlier draw left behind and checks that the
// next draw follows the change, not the memory of it.
TEST_F(GlPixelTest, EachDrawFollowsTheStateItIsGivenNotTheStateBefore)
{
    mDevice->BeginScene();
    mDevice->Clear(0, nullptr, kClearTarget, 0xff000000, 1, 0);
    mDevice->SetTextureStageState(0, TextureStageState::kColorArg2, kTaDiffuse);
    mDevice->SetTextureStageState(0, TextureStageState::kAlphaOp, kTopSelectArg2);
    mDevice->SetTextureStageState(0, TextureStageState::kAlphaArg2, kTaDiffuse);
    auto colored = [&](float x0, float y0, float x1, float y1, uint32_t argb) {
        x0 -= 0.5f, y0 -= 0.5f, x1 -= 0.5f, y1 -= 0.5f;
        return Buffer<ColorVertex>(
            {{x0, y0, 0, argb, 0, 0}, {x1, y0, 0, argb, 1, 0}, {x0, y1, 0, argb, 0, 1}, {x1, y1, 0, argb, 1, 1}},
            kColorFvf);
    };
    // A buffer freed and another made in its place, which GL may give the
    // same name.
    DrawStrip(colored(0, 0, 8, 8, 0xffff0000), sizeof(ColorVertex), kColorFvf);
    mDevice->SetStreamSource(0, nullptr, 0, 0);
    DrawStrip(colored(8, 0, 16, 8, 0xff00ff00), sizeof(ColorVertex), kColorFvf);
    // The same for a texture, modulated with white vertices.
    mDevice->SetTextureStageState(0, TextureStageState::kColorArg1, kTaTexture);
    mDevice->SetTextureStageState(0, TextureStageState::kColorOp, kTopSelectArg1);
    mDevice->SetTexture(0, SolidTexture(0xff0000ff));
    DrawStrip(colored(16, 0, 24, 8, 0xffffffff), sizeof(ColorVertex), kColorFvf);
    mDevice->SetTexture(0, nullptr);
    mDevice->SetTexture(0, SolidTexture(0xffffff00));
    DrawStrip(colored(24, 0, 32, 8, 0xffffffff), sizeof(ColorVertex), kColorFvf);
    // Untextured again: white, not the last texture's colour.
    mDevice->SetTexture(0, nullptr);
    DrawStrip(colored(32, 0, 40, 8, 0xffffffff), sizeof(ColorVertex), kColorFvf);
    mDevice->SetTextureStageState(0, TextureStageState::kColorOp, kTopSelectArg2);
    // A clear of one rectangle between draws leaves no scissor behind.
    const Rect small{0, 16, 4, 20};
    mDevice->Clear(1, &small, kClearTarget, 0xff808080, 1, 0);
    DrawStrip(colored(8, 16, 16, 24, 0xffff00ff), sizeof(ColorVertex), kColorFvf);
    // An alpha test that drops the quad, then none: the same quad shows.
    mDevice->SetRenderState(RenderState::kAlphaTestEnable, 1);
    mDevice->SetRenderState(RenderState::kAlphaFunc, kCmpGreater);
    mDevice->SetRenderState(RenderState::kAlphaRef, 0x80);
    DrawStrip(colored(16, 16, 24, 24, 0x40ffffff), sizeof(ColorVertex), kColorFvf);
    DrawStrip(colored(24, 16, 32, 24, 0xc000ffff), sizeof(ColorVertex), kColorFvf);
    mDevice->SetRenderState(RenderState::kAlphaTestEnable, 0);
    DrawStrip(colored(32, 16, 40, 24, 0x40ffffff), sizeof(ColorVertex), kColorFvf);
    mDevice->EndScene();
    BackBufferPixels();
    const struct {
        uint32_t x, y, argb;
    } cases[] = {
        {4, 4, 0xffff0000},  {12, 4, 0xff00ff00},  {20, 4, 0xff0000ff},  {28, 4, 0xffffff00},  {36, 4, 0xffffffff},
        {2, 18, 0xff808080}, {12, 20, 0xffff00ff}, {20, 20, 0xff000000}, {28, 20, 0xc000ffff}, {36, 20, 0x40ffffff},
    };
    for (const auto& c : cases)
        ExpectColor(c.x, c.y, c.argb);
}

// Indexed triangle lists in a row join one draw: each reads its own quad of
// a shared buffer through 16- or 32-bit indices, moved by its base vertex
// (or by indices that start past the quad's first vertex).
TEST_F(GlPixelTest, IndexedListsOfEitherIndexSizeDrawTheirOwnVertices)
{
    const uint32_t colours[4] = {0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffff00};
    UseQuadsInARow(colours);
    // Two triangles of the quad whose first vertex is `first`.
    auto indices = [&](Format format, uint32_t first) {
        const uint32_t list[6] = {first, first + 1, first + 2, first + 2, first + 1, first + 3};
        const uint32_t size = format == Format::kIndex32 ? 4 : 2;
        std::shared_ptr<GpuIndexBuffer> ib;
        EXPECT_EQ(mDevice->CreateIndexBuffer(6 * size, kUsageWriteOnly, format, Pool::kManaged, &ib), GpuResult::kOk);
        void* bits;
        ib->Lock(0, 0, &bits, 0);
        for (uint32_t i = 0; i < 6; ++i) {
            const uint16_t short_index = static_cast<uint16_t>(list[i]);
            memcpy(static_cast<uint8_t*>(bits) + i * size,
                   size == 4 ? static_cast<const void*>(&list[i]) : &short_index, size);
        }
        ib->Unlock();
        return ib;
    };
    const struct {
        Format format;
        int32_t baseVertex;
        uint32_t first; // the quad's first vertex as the indices name it
    } draws[] = {
        {Format::kIndex32, 8, 0}, // the third quad
        {Format::kIndex16, 0, 4}, // the second
        {Format::kIndex16, 12, 0},
        {Format::kIndex32, -4, 4}, // the first, its indices past it
    };
    mDevice->BeginScene();
    mDevice->Clear(0, nullptr, kClearTarget, 0xff000000, 1, 0);
    for (const auto& d : draws) {
        mDevice->SetIndices(indices(d.format, d.first));
        ASSERT_EQ(mDevice->DrawIndexedPrimitive(PrimitiveType::kTriangleList, d.baseVertex, 0, 16, 0, 2),
                  GpuResult::kOk);
    }
    mDevice->EndScene();
    BackBufferPixels();
    for (uint32_t q = 0; q < 4; ++q) {
        ExpectColor(8 * q + 1, 1, colours[q], 0);
        ExpectColor(8 * q + 6, 6, colours[q], 0);
    }
    ExpectColor(4, 12, 0xff000000, 0);
}

// The depth a draw tests is what the clears before it left, whether they
// came before any draw tested depth or not, and it lasts into the next
// frame: a quad at 0.5 shows where the depth is farther and not where it is
// nearer.
TEST_F(GlPixelTest, DepthTestsReadTheClearsMadeBeforeAnyDrawTestedDepth)
{
    struct Clear {
        bool whole;
        float z;
    };
    const struct {
        const char* what;
        std::vector<Clear> clears;
        bool drawFirst;             // an untested draw before the clears
        bool nextFrame;             // the quad drawn in the frame after the clears
        bool shownLeft, shownRight; // the quad at 0.5 over x 0..8 and 8..16
    } cases[] = {
        {"nearer", {{true, 0.25f}}, false, false, false, false},
        {"farther", {{true, 0.75f}}, false, false, true, true},
        {"nearer on the right", {{true, 0.75f}, {false, 0.25f}}, false, false, true, false},
        {"after an untested draw", {{true, 0.25f}}, true, false, false, false},
        {"in the next frame", {{true, 0.75f}, {false, 0.25f}}, false, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NewDevice();
        mDevice->SetTextureStageState(0, TextureStageState::kColorArg2, kTaDiffuse);
        mDevice->SetTextureStageState(0, TextureStageState::kColorOp, kTopSelectArg2);
        auto quad = [&](float z, uint32_t argb) {
            DrawStrip(Buffer<ColorVertex>({{-0.5f, -0.5f, z, argb, 0, 0},
                                           {15.5f, -0.5f, z, argb, 0, 0},
                                           {-0.5f, 7.5f, z, argb, 0, 0},
                                           {15.5f, 7.5f, z, argb, 0, 0}},
                                          kColorFvf),
                      sizeof(ColorVertex), kColorFvf);
        };
        mDevice->BeginScene();
        mDevice->Clear(0, nullptr, kClearTarget, 0xff000000, 1, 0);
        if (c.drawFirst)
            quad(0.9f, 0xff0000ff);
        mDevice->Clear(0, nullptr, kClearTarget, 0xff000000, 1, 0);
        for (const Clear& clear : c.clears) {
            const Rect right{8, 0, 16, 8};
            mDevice->Clear(clear.whole ? 0 : 1, clear.whole ? nullptr : &right, kClearZBuffer, 0, clear.z, 0);
        }
        if (c.nextFrame) {
            mDevice->EndScene();
            mDevice->BeginScene();
        }
        mDevice->SetRenderState(RenderState::kZEnable, 1);
        quad(0.5f, 0xff00ff00);
        mDevice->EndScene();
        BackBufferPixels();
        ExpectColor(3, 3, c.shownLeft ? 0xff00ff00 : 0xff000000, 0);
        ExpectColor(12, 3, c.shownRight ? 0xff00ff00 : 0xff000000, 0);
    }
}

// An index buffer written again between draws names other vertices: the
// second draw reads the new indices, though the first one read the old.
TEST_F(GlPixelTest, AnIndexBufferWrittenAgainDrawsItsNewIndices)
{
    const uint32_t colours[2] = {0xffff0000, 0xff00ff00};
    UseQuadsInARow(colours);
    std::shared_ptr<GpuIndexBuffer> ib;
    ASSERT_EQ(mDevice->CreateIndexBuffer(12, kUsageWriteOnly, Format::kIndex16, Pool::kManaged, &ib), GpuResult::kOk);
    auto write = [&](uint16_t first) {
        const uint16_t list[6] = {first,
                                  uint16_t(first + 1),
                                  uint16_t(first + 2),
                                  uint16_t(first + 2),
                                  uint16_t(first + 1),
                                  uint16_t(first + 3)};
        void* bits;
        ASSERT_EQ(ib->Lock(0, 0, &bits, 0), GpuResult::kOk);
        memcpy(bits, list, sizeof list);
        ib->Unlock();
    };
    mDevice->SetIndices(ib);
    mDevice->BeginScene();
    mDevice->Clear(0, nullptr, kClearTarget, 0xff000000, 1, 0);
    write(0);
    ASSERT_EQ(mDevice->DrawIndexedPrimitive(PrimitiveType::kTriangleList, 0, 0, 8, 0, 2), GpuResult::kOk);
    write(4);
    ASSERT_EQ(mDevice->DrawIndexedPrimitive(PrimitiveType::kTriangleList, 0, 0, 8, 0, 2), GpuResult::kOk);
    mDevice->EndScene();
    BackBufferPixels();
    ExpectColor(3, 3, colours[0], 0);
    ExpectColor(11, 3, colours[1], 0);
}

// A batch of white vertices is drawn with no colour of its own, and one in
// which any vertex has a colour keeps each vertex's: the texture modulated
// by white, by red, and by the white a layout without colours reads.
TEST_F(GlPixelTest, ModulatedDrawsOfOneBatchKeepEachVertexColour)
{
    auto coloured = [&](float x0, uint32_t argb) {
        const float x1 = x0 + 8 - 0.5f, y0 = -0.5f, y1 = 7.5f;
        x0 -= 0.5f;
        return Buffer<ColorVertex>({{x0, y0, 0, argb, 0, 0},
                                    {x1, y0, 0, argb, 1, 0},
                                    {x0, y1, 0, argb, 0, 1},
                                    {x0, y1, 0, argb, 0, 1},
                                    {x1, y0, 0, argb, 1, 0},
                                    {x1, y1, 0, argb, 1, 1}},
                                   kColorFvf);
    };
    mDevice->SetTexture(0, SolidTexture(0xff808080));
    mDevice->SetTextureStageState(0, TextureStageState::kColorOp, kTopModulate);
    mDevice->SetTextureStageState(0, TextureStageState::kColorArg1, kTaTexture);
    mDevice->SetTextureStageState(0, TextureStageState::kColorArg2, kTaDiffuse);
    const struct {
        const char* what;
        std::vector<uint32_t> vertexColours; // a quad each, side by side
        std::vector<uint32_t> pixels;
    } cases[] = {
        {"all white", {0xffffffff, 0xffffffff}, {0xff808080, 0xff808080}},
        {"white, then red", {0xffffffff, 0xffff0000}, {0xff808080, 0xff800000}},
        {"red, then white", {0xffff0000, 0xffffffff}, {0xff800000, 0xff808080}},
    };
    mDevice->SetFVF(kColorFvf);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const uint64_t before = mDevice->backend().DrawsSent();
        mDevice->BeginScene();
        mDevice->Clear(0, nullptr, kClearTarget, 0xff000000, 1, 0);
        std::vector<std::shared_ptr<GpuVertexBuffer>> buffers;
        for (size_t q = 0; q < c.vertexColours.size(); ++q) {
            buffers.push_back(coloured(8.0f * float(q), c.vertexColours[q]));
            mDevice->SetStreamSource(0, buffers.back(), 0, sizeof(ColorVertex));
            ASSERT_EQ(mDevice->DrawPrimitive(PrimitiveType::kTriangleList, 0, 2), GpuResult::kOk);
        }
        mDevice->EndScene();
        EXPECT_EQ(mDevice->backend().DrawsSent() - before, 1u);
        BackBufferPixels();
        for (size_t q = 0; q < c.pixels.size(); ++q)
            ExpectColor(8 * uint32_t(q) + 3, 3, c.pixels[q]);
    }
    mDevice->BeginScene();
    mDevice->Clear(0, nullptr, kClearTarget, 0xff000000, 1, 0);
    DrawStrip(Quad(0, 0, 8, 8), sizeof(QuadVertex), kQuadFvf);
    mDevice->EndScene();
    BackBufferPixels();
    ExpectColor(3, 3, 0xff808080);
}

// Draws of two textures taking turns: one whose draws share no pixel with
// those of the other between them joins them, while one that covers such
// a pixel keeps its place, so the later draw stays on top.
TEST_F(GlPixelTest, TurnsOfTwoStatesJoinOnlyWhereTheyShareNoPixel)
{
    const uint32_t colours[2] = {0xffff0000, 0xff00ff00};
    const std::shared_ptr<GpuTexture> textures[2] = {SolidTexture(colours[0]), SolidTexture(colours[1])};
    // An 8 x 8 list at the origin, placed by the world matrix.
    std::vector<QuadVertex> list;
    for (const auto& [x, y] : {std::pair{0, 0}, {8, 0}, {0, 8}, {0, 8}, {8, 0}, {8, 8}})
        list.push_back({x - 0.5f, y - 0.5f, 0, 0, 0});
    const std::shared_ptr<GpuVertexBuffer> quad = Buffer(list, kQuadFvf);
    struct Draw {
        int texture;
        float x, y;
    };
    const struct {
        const char* what;
        std::vector<Draw> draws;
        uint64_t glDraws;
        std::vector<std::pair<int, int>> red, green; // pixels that end so
    } cases[] = {
        {"apart", {{0, 0, 0}, {1, 16, 0}, {0, 32, 0}, {1, 48, 0}}, 2, {{1, 1}, {38, 6}}, {{17, 1}, {54, 6}}},
        // The second red covers the green's right half, the green the first
        // red's.
        {"overlapping", {{0, 0, 16}, {1, 4, 16}, {0, 8, 16}}, 3, {{1, 17}, {9, 17}, {15, 22}}, {{5, 17}, {7, 22}}},
    };
    mDevice->SetStreamSource(0, quad, 0, sizeof(QuadVertex));
    mDevice->SetFVF(kQuadFvf);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const uint64_t before = mDevice->backend().DrawsSent();
        mDevice->BeginScene();
        mDevice->Clear(0, nullptr, kClearTarget, 0xff000000, 1, 0);
        for (const Draw& d : c.draws) {
            mDevice->SetTexture(0, textures[d.texture]);
            mDevice->SetTransform(TransformState::kWorld, MatrixTranslation(d.x, d.y, 0));
            ASSERT_EQ(mDevice->DrawPrimitive(PrimitiveType::kTriangleList, 0, 2), GpuResult::kOk);
        }
        mDevice->EndScene();
        EXPECT_EQ(mDevice->backend().DrawsSent() - before, c.glDraws);
        BackBufferPixels();
        for (const auto& [x, y] : c.red)
            ExpectColor(x, y, colours[0], 0);
        for (const auto& [x, y] : c.green)
            ExpectColor(x, y, colours[1], 0);
        ExpectColor(12, 4, 0xff000000, 0);
    }
}

TEST_F(GlPixelTest, ThreadWorkerTextureDrawsOnTheRenderThread)
{
    std::shared_ptr<GpuTexture> texture;
    std::thread worker([&] {
        ASSERT_EQ(mDevice->CreateTexture(8, 8, 1, 0, Format::kA8R8G8B8, Pool::kManaged, &texture), GpuResult::kOk);
        LockedRect r;
        ASSERT_EQ(texture->LockRect(0, &r, nullptr, 0), GpuResult::kOk);
        for (uint32_t y = 0; y < 8; ++y) {
            for (uint32_t x = 0; x < 8; ++x) {
                uint32_t argb = y < 4 ? 0xff20c040 : 0xffc02040;
                memcpy(static_cast<uint8_t*>(r.bits) + y * r.pitch + x * 4, &argb, 4);
            }
        }
        texture->UnlockRect(0);
    });
    worker.join();
    mDevice->BeginScene();
    mDevice->SetTexture(0, texture);
    mDevice->SetTextureStageState(0, TextureStageState::kColorOp, kTopSelectArg1);
    DrawStrip(Quad(0, 0, 8, 8), sizeof(QuadVertex), kQuadFvf);
    mDevice->EndScene();
    BackBufferPixels();
    ExpectColor(2, 1, 0xff20c040, 0);
    ExpectColor(2, 6, 0xffc02040, 0);
    // Released on the worker: its GL names go at the next render-thread call.
    std::thread releaser([&] { texture.reset(); });
    releaser.join();
    mDevice->BeginScene();
    mDevice->EndScene();
    EXPECT_EQ(mDevice->Present(), GpuResult::kOk);
}

} // namespace
} // namespace platform
