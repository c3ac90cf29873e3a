// The device service drawing through OpenGL on an offscreen context, read
// back pixel by pixel. Skipped where no context can be made.

#include "tests/graphics/graphics_test_support.h"

#include <cstdlib>
#include <cstring>
#include <thread>

#include "graphics/source/directx/camera.h"
#include "graphics/source/directx/direct_graphics_texture.h"
#include "graphics/source/directx/quad_vertex.h"
#include "platform/gpu/gl_gpu.h"

namespace {

constexpr uint32_t kWidth = 64;
constexpr uint32_t kHeight = 48;

class GlPixelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        if (!platform::CreateOffscreenGpuSystem(&why))
            GTEST_SKIP() << "no OpenGL context: " << why;
        AttachHeadlessAppWindow({});
        cDirectGraphics::SetGpuSystemFactory([] { return platform::CreateOffscreenGpuSystem(); });
        cDisplayMode design;
        design.width = kWidth;
        design.height = kHeight;
        ASSERT_TRUE(Graphics()->Initialize(design, {0, 0, int32_t(kWidth), int32_t(kHeight)}, 0, 0));
        // The scene's camera: pixels with y up, half a pixel shifted.
        mCamera.SetOrthoOffCenter(0.5f, -0.5f, float(kWidth), float(kHeight), 1.0f, 2000.0f);
        mCamera.SetWorldTransform(cMatrix().LookAt({0, 0, -1800}, {0, 0, 0}));
    }
    void TearDown() override
    {
        cDirectGraphics::GetInstance()->Shutdown();
        cDirectGraphics::SetGpuSystemFactory(nullptr);
    }

    static cDirectGraphics* Graphics() { return cDirectGraphics::GetInstance(); }

    // Point filtering unless told: exact texels, also at the wrapping edges.
    void Begin(uint32_t filter = platform::kFilterPoint)
    {
        ASSERT_EQ(Graphics()->BeginFrame(), platform::GpuResult::kOk);
        Graphics()->SetTextureFilter(filter);
        mCamera.Apply();
        Graphics()->SetWorldMatrix(cMatrix::Identity());
    }
    // Ends the frame and reads the back buffer: ARGB, row 0 the top.
    std::vector<uint32_t> End()
    {
        cDirectGraphics::GetDevice()->EndScene();
        std::vector<uint32_t> pixels = Read(*cDirectGraphics::GetDevice()->GetBackBuffer());
        cDirectGraphics::GetDevice()->Present();
        return pixels;
    }
    static std::vector<uint32_t> Read(const platform::GpuSurface& surface)
    {
        std::vector<uint8_t> bgra;
        uint32_t w = 0, h = 0;
        EXPECT_EQ(cDirectGraphics::GetDevice()->ReadPixels(surface, &bgra, &w, &h), platform::GpuResult::kOk);
        std::vector<uint32_t> argb(size_t(w) * h);
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x)
                argb[size_t(y) * w + x] = ArgbAt(bgra.data(), size_t(w) * 4, x, y);
        return argb;
    }
    static uint32_t At(const std::vector<uint32_t>& p, uint32_t x, uint32_t y) { return p[size_t(y) * kWidth + x]; }

    // Quads in screen pixels (y up) with vertex colours.
    static void ColorQuad(std::vector<cColorVertex>& v, float x0, float y0, float x1, float y1, uint32_t argb)
    {
        v.push_back({x0, y0, 0, argb, 0, 1});
        v.push_back({x0, y1, 0, argb, 0, 0});
        v.push_back({x1, y1, 0, argb, 1, 0});
        v.push_back({x1, y0, 0, argb, 1, 1});
    }

    cCamera mCamera;
};

bool ChannelsNear(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > tolerance)
            return false;
    return true;
}

uint32_t Pattern(uint32_t x, uint32_t y)
{
    return 0xff000000u | (x * 4) << 16 | (y * 5) << 8 | ((x ^ y) * 3 & 0xff);
}

} // namespace

TEST_F(GlPixelTest, TintedScreenQuad)
{
    Begin();
    cDirectGraphicsTexture::Unbind(0); // a stage without a texture reads white
    Graphics()->GetQuadBuffer().DrawScreenQuad({1.0f, 0.0f, 0.0f, 1.0f});
    std::vector<uint32_t> pixels = End();
    for (uint32_t y : {0u, kHeight / 2, kHeight - 1})
        for (uint32_t x : {0u, kWidth / 2, kWidth - 1})
            EXPECT_EQ(At(pixels, x, y), 0xffff0000u) << x << "," << y;

    // Half-transparent blue blends over the cleared black.
    Begin();
    cDirectGraphicsTexture::Unbind(0);
    Graphics()->GetQuadBuffer().DrawScreenQuad({0.0f, 0.0f, 1.0f, 0.5f});
    pixels = End();
    const uint32_t blue = At(pixels, 10, 10) & 0xff;
    EXPECT_NEAR(int(blue), 127, 2);
    EXPECT_EQ(At(pixels, 10, 10) & 0x00ffff00u, 0u);
}

TEST_F(GlPixelTest, VertexColouredQuads)
{
    std::vector<cColorVertex> v;
    ColorQuad(v, 0, 0, kWidth / 2.0f, float(kHeight), 0xff00ff00u);
    ColorQuad(v, kWidth / 2.0f, 0, float(kWidth), float(kHeight) / 2, 0xff0000ffu);
    cDirectGraphicsVertexBuffer buffer;
    buffer.Create(cColorVertex::kFVF, nullptr, 0);
    ASSERT_TRUE(buffer.Write(0, v.data(), uint32_t(v.size())));

    Begin();
    cDirectGraphicsTexture::Unbind(0);
    buffer.Bind();
    Graphics()->GetQuadBuffer().BindIndices();
    ASSERT_EQ(Graphics()->DrawIndexedTriangles(8, 4), platform::GpuResult::kOk);
    const std::vector<uint32_t> pixels = End();
    EXPECT_EQ(At(pixels, 0, 0), 0xff00ff00u);
    EXPECT_EQ(At(pixels, kWidth / 2 - 1, kHeight - 1), 0xff00ff00u);
    // The blue quad covers the lower half (y up) of the right side.
    EXPECT_EQ(At(pixels, kWidth - 1, kHeight - 1), 0xff0000ffu);
    EXPECT_EQ(At(pixels, kWidth / 2, kHeight / 2), 0xff0000ffu);
    EXPECT_EQ(At(pixels, kWidth - 1, 0), 0xff000000u);
    EXPECT_EQ(At(pixels, kWidth / 2, kHeight / 2 - 1), 0xff000000u);
}

TEST_F(GlPixelTest, PngScreenQuadMatchesItsPixels)
{
    const std::string png = MakePng(kWidth, kHeight, Pattern);
    cDirectGraphicsTexture texture(png.data(), png.size(), kPixelFormatNone);
    ASSERT_TRUE(texture.IsValid());
    for (uint32_t filter : {platform::kFilterPoint, platform::kFilterLinear}) {
        Begin(filter);
        texture.Bind(0);
        Graphics()->GetQuadBuffer().DrawScreenQuad({1, 1, 1, 1});
        const std::vector<uint32_t> pixels = End();
        // Texel centres are hit exactly; linear filtering may still round
        // by one step where the sampler's sub-texel precision ends.
        const int tolerance = filter == platform::kFilterPoint ? 0 : 1;
        int wrong = 0;
        for (uint32_t y = 0; y < kHeight; ++y)
            for (uint32_t x = 0; x < kWidth; ++x)
                wrong += !ChannelsNear(At(pixels, x, y), Pattern(x, y), tolerance);
        EXPECT_EQ(wrong, 0) << "filter " << filter;
    }
}

TEST_F(GlPixelTest, RenderTargetRoundTripIsUpright)
{
    std::vector<cColorVertex> v;
    ColorQuad(v, 0, kHeight / 2.0f, float(kWidth), float(kHeight), 0xffff0000u); // upper half, y up
    cDirectGraphicsVertexBuffer buffer;
    buffer.Create(cColorVertex::kFVF, nullptr, 0);
    ASSERT_TRUE(buffer.Write(0, v.data(), 4));

    Begin();
    cDirectGraphicsTexture* target = Graphics()->PushRenderTarget(0xff0000ff);
    ASSERT_NE(target, nullptr);
    cDirectGraphicsTexture::Unbind(0);
    buffer.Bind();
    Graphics()->GetQuadBuffer().BindIndices();
    Graphics()->DrawIndexedTriangles(4, 2);
    EXPECT_EQ(Graphics()->PopRenderTarget(), target);

    // Row 0 of the target is its top: red; the bottom kept the fill.
    const std::vector<uint32_t> drawn = Read(*target->GetSurface(0));
    EXPECT_EQ(At(drawn, 5, 0), 0xffff0000u);
    EXPECT_EQ(At(drawn, 5, kHeight - 1), 0xff0000ffu);

    // Drawn onto the back buffer as a screen quad it stays the right way up.
    target->Bind(0);
    Graphics()->GetQuadBuffer().DrawScreenQuad({1, 1, 1, 1});
    const std::vector<uint32_t> pixels = End();
    EXPECT_EQ(At(pixels, 5, 0), 0xffff0000u);
    EXPECT_EQ(At(pixels, 5, kHeight - 1), 0xff0000ffu);
}

TEST_F(GlPixelTest, TextureFilledOnAWorkerThreadDraws)
{
    std::unique_ptr<cDirectGraphicsTexture> loaded, filled;
    std::thread worker([&] {
        const std::string png = MakePng(kWidth, kHeight, Pattern);
        loaded = std::make_unique<cDirectGraphicsTexture>(png.data(), png.size(), kPixelFormatNone);
        filled = std::make_unique<cDirectGraphicsTexture>();
        if (!filled->CreateEmpty(kWidth, kHeight, kPixelFormatA8R8G8B8, platform::Pool::kManaged, false))
            return;
        cLockedLevel locked = filled->Lock(0, false);
        for (uint32_t y = 0; y < kHeight; ++y)
            for (uint32_t x = 0; x < kWidth; ++x) {
                uint8_t* p = locked.bits + y * locked.pitch + x * 4;
                p[0] = 0x40, p[1] = 0x80, p[2] = uint8_t(y < kHeight / 2 ? 0xff : 0), p[3] = 0xff;
            }
        filled->Unlock(0);
    });
    worker.join();
    ASSERT_TRUE(loaded && loaded->IsValid());
    ASSERT_TRUE(filled && filled->IsValid());

    Begin();
    loaded->Bind(0);
    Graphics()->GetQuadBuffer().DrawScreenQuad({1, 1, 1, 1});
    std::vector<uint32_t> pixels = End();
    EXPECT_EQ(At(pixels, 7, 9), Pattern(7, 9));
    EXPECT_EQ(At(pixels, kWidth - 1, kHeight - 1), Pattern(kWidth - 1, kHeight - 1));

    Begin();
    filled->Bind(0);
    Graphics()->GetQuadBuffer().DrawScreenQuad({1, 1, 1, 1});
    pixels = End();
    EXPECT_EQ(At(pixels, 3, 0), 0xffff8040u);
    EXPECT_EQ(At(pixels, 3, kHeight - 1), 0xff008040u);
}

TEST_F(GlPixelTest, MirroredQuadsDrawWithEveryCullMode)
{
    // A green quad over the left half, drawn plainly, mirrored in x about the
    // middle (onto the right half), in y, and in both (a half turn).
    std::vector<cColorVertex> v;
    ColorQuad(v, 0, 0, kWidth / 2.0f, kHeight / 2.0f, 0xff00ff00u);
    cDirectGraphicsVertexBuffer buffer;
    buffer.Create(cColorVertex::kFVF, nullptr, 0);
    ASSERT_TRUE(buffer.Write(0, v.data(), uint32_t(v.size())));
    const float w = float(kWidth), h = float(kHeight);
    const struct {
        const char* what;
        cMatrix world;
        uint32_t x, y; // a pixel inside the quad as drawn (row 0 the top)
    } cases[] = {
        {"plain", cMatrix::Identity(), 4, kHeight - 4},
        {"mirrored in x", MatrixScaling(-1, 1, 1) * MatrixTranslation(w, 0, 0), kWidth - 4, kHeight - 4},
        {"mirrored in y", MatrixScaling(1, -1, 1) * MatrixTranslation(0, h, 0), 4, 4},
        {"turned", MatrixScaling(-1, -1, 1) * MatrixTranslation(w, h, 0), kWidth - 4, 4},
    };
    for (uint32_t cull : {platform::kCullCcw, platform::kCullNone}) {
        for (const auto& c : cases) {
            Begin();
            Graphics()->SetCullMode(cull);
            cDirectGraphicsTexture::Unbind(0);
            buffer.Bind();
            Graphics()->GetQuadBuffer().BindIndices();
            Graphics()->SetWorldMatrix(c.world);
            ASSERT_EQ(Graphics()->DrawIndexedTriangles(4, 2), platform::GpuResult::kOk);
            Graphics()->SetWorldMatrix(cMatrix::Identity());
            const std::vector<uint32_t> pixels = End();
            EXPECT_EQ(At(pixels, c.x, c.y), 0xff00ff00u) << c.what << " cull " << cull;
            EXPECT_EQ(At(pixels, kWidth - 1 - c.x, kHeight - 1 - c.y), 0xff000000u) << c.what << " cull " << cull;
        }
    }
    // Back to an unmirrored world, the asked-for winding is culled again.
    Begin();
    Graphics()->SetCullMode(platform::kCullCcw);
    Graphics()->SetWorldMatrix(MatrixScaling(-1, 1, 1));
    uint32_t state = 0;
    cDirectGraphics::GetDevice()->GetRenderState(platform::RenderState::kCullMode, &state);
    EXPECT_EQ(state, uint32_t(platform::kCullCw));
    Graphics()->SetWorldMatrix(cMatrix::Identity());
    cDirectGraphics::GetDevice()->GetRenderState(platform::RenderState::kCullMode, &state);
    EXPECT_EQ(state, uint32_t(platform::kCullCcw));
    End();
}

// Quads drawn one after another with one state join into one draw on the
// GPU; each must still land where its own world matrix puts it, in its
// order, with the vertices and texels as they were when it was drawn.
TEST_F(GlPixelTest, QuadsDrawnInARowKeepTheirOrderVerticesAndTexels)
{
    auto solid = [](cDirectGraphicsTexture& texture, uint32_t argb) {
        cLockedLevel locked = texture.Lock(0, false);
        for (uint32_t y = 0; y < 2; ++y)
            for (uint32_t x = 0; x < 2; ++x)
                std::memcpy(locked.bits + y * locked.pitch + x * 4, &argb, 4);
        texture.Unlock(0);
    };
    cDirectGraphicsTexture texture;
    ASSERT_TRUE(texture.CreateEmpty(2, 2, kPixelFormatA8R8G8B8, platform::Pool::kManaged, false));
    cDirectGraphicsVertexBuffer buffer;
    buffer.Create(cColorVertex::kFVF, nullptr, 0);

    // Each quad is 16 x 16 at the bottom left before its move; the buffer's
    // vertex colour or the texture changes before some of them.
    const struct {
        float x, y;
        uint32_t vertexArgb; // written into the buffer before the draw
        uint32_t texelArgb;  // filled into the texture before the draw (0: kept)
    } draws[] = {
        {0, 0, 0xffffffffu, 0xffff0000u},  // red
        {8, 0, 0xffffffffu, 0},            // red over the first's right half
        {24, 0, 0xff808080u, 0},           // red texel, grey vertices: dark red
        {32, 0, 0xffffffffu, 0xff0000ffu}, // blue
        {40, 8, 0xff00ff00u, 0xffffffffu}, // green, over the blue's top right
    };
    Begin();
    texture.Bind(0);
    Graphics()->GetQuadBuffer().BindIndices();
    for (const auto& d : draws) {
        std::vector<cColorVertex> v;
        ColorQuad(v, 0, 0, 16, 16, d.vertexArgb);
        ASSERT_TRUE(buffer.Write(0, v.data(), 4));
        if (d.texelArgb)
            solid(texture, d.texelArgb);
        buffer.Bind();
        Graphics()->SetWorldMatrix(MatrixTranslation(d.x, d.y, 0));
        ASSERT_EQ(Graphics()->DrawIndexedTriangles(4, 2), platform::GpuResult::kOk);
    }
    Graphics()->SetWorldMatrix(cMatrix::Identity());
    // Read in the middle of the frame: what was drawn so far is there.
    const std::vector<uint32_t> pixels = Read(*cDirectGraphics::GetDevice()->GetBackBuffer());
    End();
    const struct {
        uint32_t x, yUp, argb;
    } expected[] = {
        {2, 2, 0xffff0000u},  {12, 14, 0xffff0000u}, {22, 2, 0xffff0000u},  {26, 2, 0xff800000u}, {34, 2, 0xff0000ffu},
        {46, 4, 0xff0000ffu}, {46, 10, 0xff00ff00u}, {54, 20, 0xff00ff00u}, {2, 20, 0xff000000u}, {60, 2, 0xff000000u},
    };
    for (const auto& e : expected)
        EXPECT_EQ(At(pixels, e.x, kHeight - 1 - e.yUp), e.argb) << e.x << "," << e.yUp;
}
