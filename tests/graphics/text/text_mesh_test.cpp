// Font resources, the text service's fonts and the text mesh on the
// recording GPU.
#include "graphics/source/default/text_mesh.h"

#include <gtest/gtest.h>

#include "graphics/source/default/direct_graphics_text.h"
#include "graphics/source/default/font_resource.h"
#include "graphics/source/directx/direct_graphics_texture.h"
#include "platform/d3dx/image_file.h"
#include "platform/gpu/headless_gpu.h"
#include "tests/graphics/text/text_test_support.h"

namespace {

// Follows text from font bytes to recorded draw calls. The helpers make a PNG and a font file in
// memory, and the fixture turns them into resources that find each other by name. The text service
// maps numeric ids to those fonts, and a mesh takes a font, lays text out into a vertex buffer and
// is drawn through the service. Fonts load on their first reference and unload on their last, so
// many checks read reference counts. The headless GPU records each draw with its states and
// textures, which stand in for pixels here.
std::string PngBytes(uint32_t width, uint32_t height)
{
    platform::DecodedImage image;
    image.format = platform::Format::kA8R8G8B8;
    platform::ImageLevel level;
    level.width = width;
    level.height = height;
    // Four bytes per A8R8G8B8 pixel with no padding: a 64 wide image has a pitch of 256. Filling
    // with 0xFF makes each pixel opaque white.
    level.pitch = width * 4;
    level.bytes.assign(size_t(level.pitch) * height, 0xFF);
    image.levels.push_back(std::move(level));
    std::vector<uint8_t> png;
    EXPECT_TRUE(platform::EncodeImageFile(image, platform::ImageFileFormat::kPng, &png));
    return std::string(png.begin(), png.end());
}

// With an empty texture name the header is 8 bytes, a zero name length and the glyph count, so the
// first 26-byte record starts at offset 8. The cut-short cases below rely on this when they take
// substr(8, 26).
std::string FontBytes(const std::string& texture, const cGlyphMap& glyphs, uint32_t advance = 30, uint32_t gap = 5)
{
    cFontFile file;
    file.textureName = texture;
    file.glyphs = glyphs;
    file.lineAdvance = advance;
    file.wordGap = gap;
    cMemoryStream out;
    WriteFontFile(out, file);
    return BytesOf(out);
}

// 'a' 10 wide, 'b' 10 wide with bearing 1 and spacing 1, both 24 rows.
cGlyphMap TwoGlyphs()
{
    // The right edge is exclusive and the bottom inclusive: x from 0 to 10 is 10 columns, y from 0
    // to 23 is 24 rows.
    return {{u'a', cFontGlyph{0, 0, 10, 23, 0, 0}}, {u'b', cFontGlyph{10, 0, 20, 23, 1, 1}}};
}

// The device on the recording GPU, a 64 by 32 glyph texture and a font over
// it, both made by the resource manager's creators.
class TextMeshTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The device has to exist before the creators run. The asserts stop a test here, before
        // Font() could dereference a null pointer.
        ASSERT_TRUE(mGraphics.Ok());
        RegisterFontKind();
        cResourceManager* manager = cResourceManager::Acquire();
        // This name must equal the texture name written into mFontBytes, since the font looks up
        // its picture by it.
        mTexture = manager->CreateByExtension("png", cNameId("text_glyphs"), mTextureBytes.Accessor());
        mFont = manager->CreateByExtension("font", cNameId("text_font"), mFontBytes.Accessor());
        ASSERT_NE(mTexture, nullptr);
        ASSERT_NE(mFont, nullptr);
    }
    cFontResource& Font() { return static_cast<cFontResource&>(*mFont); }

    // Not owned: the graphics object receives the system, and this pointer is kept only to reach
    // its log. It is declared before mGraphics so that its null initializer cannot run after the
    // factory has set it.
    platform::HeadlessGpuSystem* mSystem = nullptr;
    ScopedGraphics mGraphics{[this] {
                                 auto system = std::make_unique<platform::HeadlessGpuSystem>();
                                 mSystem = system.get();
                                 return system;
                             },
                             256, 64};
    // Members are destroyed in reverse order, so the font goes first, then the texture, then the
    // bytes they were made from, and the device last.
    ResourceBytes mTextureBytes{PngBytes(64, 32)};
    ResourceBytes mFontBytes{FontBytes("text_glyphs", TwoGlyphs())};
    std::unique_ptr<cResource> mTexture;
    std::unique_ptr<cResource> mFont;
};

TEST_F(TextMeshTest, FontLoadsItsGlyphsAndHoldsItsTexture)
{
    EXPECT_EQ(mFont->GetTypeKey(), GetFontTypeKey());
    // The first reference loads the font; SetUp only creates it.
    EXPECT_EQ(Font().AddRef(), 1);
    EXPECT_EQ(Font().GetGlyphs().size(), 2u);
    ASSERT_NE(Font().FindGlyph(u'b'), nullptr);
    EXPECT_EQ(*Font().FindGlyph(u'b'), (cFontGlyph{10, 0, 20, 23, 1, 1}));
    EXPECT_EQ(Font().FindGlyph(u'c'), nullptr);
    EXPECT_EQ(Font().GetLineHeight(), 23u);
    EXPECT_EQ(Font().GetLineAdvance(), 30u);
    EXPECT_EQ(Font().GetWordGap(), 5u);
    ASSERT_NE(Font().GetTexture(), nullptr);
    EXPECT_EQ(Font().GetTexture()->GetImageWidth(), 64u);
    EXPECT_EQ(mTexture->GetRefCount(), 1);

    // Dropping the only reference unloads the font, which clears its glyphs and gives back its
    // reference to the texture.
    Font().Release();
    EXPECT_TRUE(Font().GetGlyphs().empty());
    EXPECT_EQ(mTexture->GetRefCount(), 0);
}

TEST_F(TextMeshTest, FontWithoutGlyphsOrCutShortStillLoads)
{
    const struct {
        const char* name;
        std::string bytes;
        size_t glyphs;
        uint32_t lineHeight;
        // Whether the "cut short" message is expected. False does not mean silence: a font with no
        // data is reported in other words, as the next test shows.
        bool logged;
    } cases[] = {
        {"no glyphs", FontBytes("text_glyphs", {}), 0, 0, false},
        {"count past the records",
         ByteWriter().Name("text_glyphs").U32(5000).Bytes(FontBytes("", TwoGlyphs()).substr(8, 26)).Str(), 1, 23, true},
        {"no data", std::string(), 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        ResourceBytes bytes(c.bytes);
        cFontResource font(cNameId("text_font_case"), bytes.Accessor());
        // Loading succeeds even for damaged data and keeps what was read: 5000 claimed glyphs with
        // one record behind them give one glyph and its line height of 23.
        EXPECT_TRUE(font.Load());
        EXPECT_EQ(font.GetGlyphs().size(), c.glyphs);
        EXPECT_EQ(font.GetLineHeight(), c.lineHeight);
        EXPECT_EQ(log.Count("cut short"), c.logged ? 1u : 0u);
        font.Unload();
    }
}

// A damaged font, or one whose glyph picture the content lacks, is named in
// the log as an error, since its text is drawn wrong or not at all.
TEST_F(TextMeshTest, ADamagedFontOrOneWithoutItsPictureIsNamed)
{
    const struct {
        const char* name;
        std::string bytes;
        std::string line;
    } cases[] = {
        {"its picture missing", FontBytes("no_such_glyphs", TwoGlyphs()),
         "Error!Font text_font_case: no glyph picture 'no_such_glyphs' in the content; its text is not drawn\n"},
        {"empty", std::string(), "Error!Font text_font_case: the file is empty; its text may be drawn wrong"},
        {"count past the records",
         ByteWriter().Name("text_glyphs").U32(5000).Bytes(FontBytes("", TwoGlyphs()).substr(8, 26)).Str(),
         "Error!Font text_font_case: the file is cut short or claims more than it holds (1 glyph read)"},
        {"whole", FontBytes("text_glyphs", TwoGlyphs()), ""},
    };
    for (const auto& c : cases) {
        LogCapture log;
        ResourceBytes bytes(c.bytes);
        cFontResource font(cNameId("text_font_case"), bytes.Accessor());
        EXPECT_TRUE(font.Load());
        // A damaged font gets exactly one error line. The empty file gives no texture name either,
        // yet no second line about a missing picture may follow.
        EXPECT_EQ(log.Count("Error!Font text_font_case"), c.line.empty() ? 0u : 1u) << c.name << ": " << log.All();
        if (!c.line.empty()) {
            EXPECT_EQ(log.Count(c.line), 1u) << c.name << ": " << log.All();
        }
        font.Unload();
    }
}

TEST_F(TextMeshTest, UnknownFontIdFallsBackToTheLowestRegistered)
{
    ResourceBytes otherBytes(FontBytes("text_glyphs", TwoGlyphs()));
    cFontResource other(cNameId("text_font_other"), otherBytes.Accessor());

    // A local service, so that its table starts empty and the first lookup has nothing to fall
    // back to.
    cDirectGraphicsText text;
    LogCapture log;
    EXPECT_EQ(text.GetFont(1), nullptr);
    EXPECT_EQ(log.Count("Font (1) wasn't found\n"), 1u);

    // The ids are added out of order so that the lowest one, 3, is not the first one added. Id 5
    // names a font that does not exist and is left out, hence a count of 2.
    text.AddFont(7, cNameId("text_font_other"));
    text.AddFont(3, cNameId("text_font"));
    text.AddFont(5, cNameId("text_font_nowhere"));
    EXPECT_EQ(text.GetFontCount(), 2u);
    EXPECT_EQ(text.GetFont(7), &other);
    log.Clear();
    EXPECT_EQ(text.GetFont(5), &Font());
    EXPECT_EQ(log.Count("Font (5) wasn't found\n"), 1u);
    // Adding an id again replaces its font.
    text.AddFont(3, cNameId("text_font_other"));
    EXPECT_EQ(text.GetFont(3), &other);

    // A mesh without a font lays out nothing.
    cTextMesh mesh;
    mesh.SetFontResource(nullptr);
    mesh.Layout({0, 0, 100, 50}, u"ab");
    EXPECT_EQ(mesh.GetVertexCount(), 0u);
    EXPECT_EQ(mesh.GetTriangleCount(), 0u);
}

TEST_F(TextMeshTest, LayoutFillsTheBufferAndDrawingUsesTheFontTexture)
{
    // SetFont below takes only an id, so the font has to be in the shared service, not in a local
    // one.
    cDirectGraphicsText::GetInstance()->AddFont(901, cNameId("text_font"));
    {
        // The inner block ends the mesh's life before the final check of the font's reference
        // count.
        cTextMesh mesh;
        mesh.SetFont(901);
        EXPECT_EQ(mesh.GetFont(), &Font());
        EXPECT_EQ(mFont->GetRefCount(), 1);
        mesh.SetFlags(kTextPointFilter);
        mesh.Layout({0, 0, 100, 50}, u"ab a");
        // Three letters at 4 vertices and 2 triangles each; the space only moves the pen and makes
        // no quad.
        ASSERT_EQ(mesh.GetVertexCount(), 12u);
        EXPECT_EQ(mesh.GetTriangleCount(), 6u);
        EXPECT_FALSE(mesh.NeedsLayout());
        // y points up and the text hangs below 0, so one line of advance 30 reaches down to -30.
        EXPECT_EQ(mesh.GetBounds().min, cVector3(0, -30, 0));
        // a 10, b 1 + 10 + 1, gap 5, a 10.
        EXPECT_EQ(mesh.GetBounds().max, cVector3(37, 0, 0));

        auto& vertices = const_cast<cDirectGraphicsVertexBuffer&>(mesh.GetVertices());
        // Skips the four vertices of the first 'a' and locks those of 'b'. Its x is the advance of
        // 10 plus a bearing of 1.
        const auto* v = static_cast<const cQuadVertex*>(vertices.Lock(4, 4));
        ASSERT_NE(v, nullptr);
        EXPECT_FLOAT_EQ(v[0].x, 11);
        EXPECT_FLOAT_EQ(v[0].u, 10.0f / 64);
        EXPECT_FLOAT_EQ(v[2].y, -23);
        // The inclusive bottom row 23 makes the texture edge 24 / 32, although the quad itself is
        // only 23 high.
        EXPECT_FLOAT_EQ(v[2].v, 24.0f / 32);
        vertices.Unlock();

        ASSERT_TRUE(platform::Succeeded(cDirectGraphics::GetInstance()->BeginFrame()));
        // Drops what was recorded so far, so the single draw counted below is the text's own.
        mSystem->log().Clear();
        const cColor color{1.0f, 0.5f, 0.0f, 1.0f};
        cDirectGraphicsText::GetInstance()->DrawText(mesh, color);
        ASSERT_EQ(mSystem->log().draws.size(), 1u);
        const platform::DrawRecord& draw = mSystem->log().draws[0];
        EXPECT_TRUE(draw.call.indexed);
        EXPECT_EQ(draw.call.numVertices, 12u);
        EXPECT_EQ(draw.call.primitiveCount, 6u);
        // The text colour reaches the GPU as the texture factor, not through the vertices.
        EXPECT_EQ(draw.values.rs(platform::RenderState::kTextureFactor), color.ToARGB());
        EXPECT_EQ(draw.values.samp(0, platform::SamplerState::kMagFilter), platform::kFilterPoint);
        EXPECT_EQ(draw.textures[0].lock(), Font().GetTexture()->GetTexture());

        // Linear without the point flag; nothing at all for an empty mesh.
        mesh.SetFlags(0);
        mesh.Layout({0, 0, 100, 50}, u"a");
        cDirectGraphicsText::GetInstance()->DrawText(mesh, color);
        EXPECT_EQ(mSystem->log().draws.back().values.samp(0, platform::SamplerState::kMagFilter),
                  platform::kFilterLinear);
        mesh.Layout({0, 0, 100, 50}, u"");
        EXPECT_EQ(mesh.GetBounds().min.x, FLT_MAX);
        // An empty mesh must add no draw, so the count is taken just before the call.
        const size_t draws = mSystem->log().draws.size();
        cDirectGraphicsText::GetInstance()->DrawText(mesh, color);
        EXPECT_EQ(mSystem->log().draws.size(), draws);
        cDirectGraphics::GetInstance()->EndFrame();

        // The mesh still holds the empty layout, whose minimum is FLT_MAX. The block has no
        // height, so the identity matrix must come through without a vertical shift.
        mesh.SetTransform({0, 0, 100, 50}, cMatrix::Identity());
        EXPECT_FLOAT_EQ(cDirectGraphics::Globals().world(3, 1), 0.0f);
    }
    // The mesh gave its reference back: the font unloaded.
    EXPECT_EQ(mFont->GetRefCount(), 0);
}

} // namespace
