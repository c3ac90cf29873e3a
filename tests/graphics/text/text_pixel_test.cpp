// A string drawn with point filtering from a font made by "cftool font":
// every pixel of every glyph quad shows the glyph texture's texel, and the
// pixels outside the quads stay black. Skipped without the tool, the
// TrueType font or an OpenGL context.
#include <gtest/gtest.h>

#include <filesystem>

#include "graphics/source/default/direct_graphics_text.h"
#include "graphics/source/default/font_resource.h"
#include "graphics/source/default/text_mesh.h"
#include "graphics/source/directx/direct_graphics_texture.h"
#include "platform/d3dx/image_file.h"
#include "platform/gpu/gl_gpu.h"
#include "platform/gpu/gpu_device.h"
#include "resource_man/source/resource_manager.h"
#include "tests/graphics/text/text_test_support.h"

namespace {

constexpr int32_t kTextWidth = 256;
constexpr int32_t kTextHeight = 64;
constexpr const char* kTrueType = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST(TextPixels, GlyphsOfACftoolFontLandWhereTheLayoutPutsThem)
{
    if (!std::filesystem::exists(kTrueType))
        GTEST_SKIP() << "no " << kTrueType;
    TempFolder folder;
    std::string out, err;
    const int rc =
        RunCftool(folder, std::string("font '") + kTrueType + "' 16 '" + folder.File("pixelfont") + "'", &out, &err);
    if (rc == -1)
        GTEST_SKIP() << "cftool is not built";
    ASSERT_EQ(rc, 0) << out << err;
    std::string why;
    if (!platform::CreateOffscreenGpuSystem(&why))
        GTEST_SKIP() << "no OpenGL context: " << why;

    ScopedGraphics graphics([] { return platform::CreateOffscreenGpuSystem(); }, kTextWidth, kTextHeight);
    ASSERT_TRUE(graphics.Ok());
    RegisterFontKind();
    std::filesystem::remove(folder.File("cftool_out.txt"));
    std::filesystem::remove(folder.File("cftool_err.txt"));
    cResourceManager* manager = cResourceManager::Acquire();
    ASSERT_TRUE(manager->AddContainer(folder.Str()));
    auto* font = static_cast<cFontResource*>(cFontResource::GetRegistry().Find(cNameId("pixelfont")));
    ASSERT_NE(font, nullptr);

    cTextMesh mesh;
    mesh.SetFontResource(font);
    ASSERT_NE(font->GetTexture(), nullptr);
    const uint32_t tw = font->GetTexture()->GetImageWidth(), th = font->GetTexture()->GetImageHeight();
    // Point filtering; the block hangs from the rectangle's top.
    mesh.SetFlags(kTextPointFilter | kTextBottom);
    const platform::Rect rect{0, 0, kTextWidth, kTextHeight};
    mesh.Layout(rect, u"Hxg \u00C5\u00E9!\nWy");
    ASSERT_GT(mesh.GetVertexCount(), 0u);

    cDirectGraphics* g = cDirectGraphics::GetInstance();
    platform::GpuDevice& device = *cDirectGraphics::GetDevice();
    ASSERT_TRUE(platform::Succeeded(g->BeginFrame()));
    g->SetDepthTest(false);
    g->SetCullMode(platform::kCullNone);
    // y up, the rectangle's top row at y = 64.
    device.SetTransform(platform::TransformState::kView, cMatrix::Identity());
    device.SetTransform(platform::TransformState::kProjection,
                        MatrixOrthoOffCenterLH(0, kTextWidth, 0, kTextHeight, 0, 1));
    // Pixel centres lie on integers: quad edges half a pixel before them.
    mesh.SetTransform(rect, MatrixTranslation(-0.5f, 0.5f, 0.0f));
    cDirectGraphicsText::GetInstance()->DrawText(mesh, cColor{1, 1, 1, 1});
    std::vector<uint8_t> pixels;
    uint32_t width = 0, height = 0;
    ASSERT_EQ(device.ReadPixels(*device.GetBackBuffer(), &pixels, &width, &height), platform::GpuResult::kOk);
    g->EndFrame();
    ASSERT_EQ(width, uint32_t(kTextWidth));
    ASSERT_EQ(height, uint32_t(kTextHeight));

    // The glyph texture's alpha, as the tool wrote it.
    const std::string png = ReadWholeFile(folder.File("pixelfont.png"));
    platform::DecodedImage image;
    ASSERT_TRUE(platform::DecodeImageFile(png.data(), png.size(), &image));
    ASSERT_EQ(image.width(), tw);
    auto texel = [&](uint32_t x, uint32_t y) { return image.levels[0].bytes[(size_t(y) * tw + x) * 4 + 3]; };
    // White over black: red is the coverage.
    auto red = [&](int32_t x, int32_t y) { return int(pixels[(size_t(y) * width + x) * 4 + 2]); };

    std::vector<bool> covered(size_t(kTextWidth) * kTextHeight, false);
    auto& vertices = const_cast<cDirectGraphicsVertexBuffer&>(mesh.GetVertices());
    const auto* v = static_cast<const cQuadVertex*>(vertices.Lock(0, 0));
    ASSERT_NE(v, nullptr);
    int inked = 0, mismatched = 0;
    for (uint32_t q = 0; q + 3 < mesh.GetVertexCount(); q += 4) {
        // Layout space to pixels: x as it is, rows down from the top.
        const int32_t left = int32_t(v[q].x), top = int32_t(-v[q].y);
        const int32_t w = int32_t(v[q + 1].x - v[q].x), h = int32_t(v[q].y - v[q + 3].y);
        const uint32_t u0 = uint32_t(v[q].u * float(tw) + 0.5f), v0 = uint32_t(v[q].v * float(th) + 0.5f);
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                const int32_t px = left + x, py = top + y;
                if (px < 0 || py < 0 || px >= kTextWidth || py >= kTextHeight)
                    continue;
                covered[size_t(py) * kTextWidth + px] = true;
                const int want = texel(u0 + x, v0 + y);
                inked += want > 0;
                if (std::abs(red(px, py) - want) > 1 && ++mismatched <= 5)
                    ADD_FAILURE() << "glyph quad " << q / 4 << " pixel " << px << "," << py << ": " << red(px, py)
                                  << " want " << want;
            }
        }
    }
    vertices.Unlock();
    EXPECT_EQ(mismatched, 0);
    EXPECT_GT(inked, 100);
    int stray = 0;
    for (int32_t y = 0; y < kTextHeight; ++y)
        for (int32_t x = 0; x < kTextWidth; ++x)
            stray += !covered[size_t(y) * kTextWidth + x] && red(x, y) != 0;
    EXPECT_EQ(stray, 0);
    mesh.SetFontResource(nullptr);
    manager->RemoveContainer(folder.Str());
}

} // namespace
