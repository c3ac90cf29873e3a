// Texture resources of every kind, composite files and reloading.

#include "tests/graphics/graphics_test_support.h"

#include "graphics/source/directx/composite_texture_resource.h"
#include "graphics/source/directx/direct_graphics_texture.h"
#include "graphics/source/directx/image_texture_resource.h"
#include "resource_man/source/resource_handle.h"

namespace {

using TextureResourceTest = HeadlessGraphicsTest;

// Lays a composite file out as a 32-bit colour size, the colour bytes, a 32-bit mask size and the
// mask bytes. Only the first size field takes sizeDelta, so a test can make the file claim more
// colour bytes than it holds while the bytes themselves stay intact.
std::string Composite(const std::string& color, const std::string& mask, int64_t sizeDelta = 0)
{
    ByteWriter w;
    // The sum is done in 64 bits so that a negative delta would not wrap before the cast to the
    // 32-bit field.
    w.U32(uint32_t(int64_t(color.size()) + sizeDelta)).Bytes(color).U32(uint32_t(mask.size())).Bytes(mask);
    return w.Str();
}

std::string RedPng(uint32_t w, uint32_t h)
{
    return MakePng(w, h, [](uint32_t, uint32_t) { return 0xffff0000u; });
}

// All three colour bytes carry the same level, so the mean a mask is reduced to is the level
// itself: 90 gives an alpha of 0x5a.
std::string GreyPng(uint32_t w, uint32_t h, uint8_t grey)
{
    // The shifts bind tighter than the ors: grey 9 becomes 0xff090909.
    return MakePng(w, h, [=](uint32_t, uint32_t) { return 0xff000000u | grey << 16 | grey << 8 | grey; });
}

// A resource made by the manager for that extension, over bytes in memory.
std::unique_ptr<cResource> Make(const std::string& extension, const char* name, const std::string& bytes,
                                cMemoryDataAccessor** accessor = nullptr)
{
    // The raw pointer is taken before the move, because afterwards this function no longer owns
    // the accessor. ReloadSwapsInPlaceOrKeepsTheOld uses it to change the bytes under a resource
    // that already exists, so it must not be used after that resource is gone.
    auto data = std::make_unique<cMemoryDataAccessor>(bytes);
    if (accessor)
        *accessor = data.get();
    return cResourceManager::GetInstance()->CreateByExtension(extension, cNameId(name), std::move(data));
}

// Reads one pixel of level 0 as ARGB. A lock that gives no bits yields 0, which fails the
// comparison in the caller instead of crashing, and Unlock is called in both cases.
uint32_t PixelOf(cDirectGraphicsTexture* texture, uint32_t x, uint32_t y)
{
    cLockedLevel locked = texture->Lock(0, false);
    const uint32_t argb = locked.bits ? ArgbAt(locked.bits, size_t(locked.pitch), x, y) : 0;
    texture->Unlock(0);
    return argb;
}

} // namespace

TEST_F(TextureResourceTest, KindsAndExtensions)
{
    ASSERT_TRUE(StartWindow());
    cResourceManager* manager = cResourceManager::GetInstance();
    struct Case {
        const char* extension;
        const char* type;
    } cases[] = {{"png", "texture"},     {"tga", "texture"},     {"jpg", "texture"}, {"bmp", "texture"},
                 {"dds", "dds_texture"}, {"pvr", "pvr_texture"}, {"ctex", "ctex"}};
    for (const Case& c : cases) {
        EXPECT_EQ(manager->FindExtensionType(c.extension), cNameId(c.type)) << c.extension;
        // The same PNG bytes serve every extension because nothing here calls Load; only the
        // choice of kind is tested.
        std::unique_ptr<cResource> r = Make(c.extension, "kind_probe", RedPng(2, 2));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->GetTypeKey(), cNameId(c.type));
        // The resource enters the shared texture registry under its name on creation, whatever its
        // kind. It dies at the end of each pass, so the next kind can take the same name.
        EXPECT_EQ(cTextureResource::GetRegistry().Find(cNameId("kind_probe")), r.get());
    }
    // The last resource is gone by now, and its destruction must have removed the registry entry.
    EXPECT_EQ(cTextureResource::GetRegistry().Find(cNameId("kind_probe")), nullptr);

    // The device service registers the other graphics kinds beside these.
    for (const char* type : {"hlsl", "glsl", "font", "geffect"})
        EXPECT_NE(manager->FindCreator(cNameId(type)), nullptr) << type;
}

TEST_F(TextureResourceTest, HandleLoadsAndUnloads)
{
    ASSERT_TRUE(StartWindow());
    auto resource = Make("png", "red_square", RedPng(3, 3));
    auto* texture = static_cast<cTextureResource*>(resource.get());
    // Creating a resource only registers it; the picture is built on the first load.
    EXPECT_EQ(texture->GetTexture(), nullptr);
    {
        // The handle finds the resource by name and loads it. The inner scope matters: the
        // handle's end is what unloads the texture again.
        cResourceHandle<cTextureResource> handle("red_square");
        ASSERT_TRUE(handle);
        ASSERT_NE(handle->GetTexture(), nullptr);
        EXPECT_EQ(handle->GetTexture()->GetImageWidth(), 3u);
        EXPECT_EQ(PixelOf(handle->GetTexture(), 2, 2), 0xffff0000u);
    }
    // The resource itself is still alive here; only its texture has been dropped.
    EXPECT_EQ(texture->GetTexture(), nullptr);

    // Without bytes nothing is built; undecodable bytes still load.
    auto empty = Make("png", "no_bytes", "");
    // Load reports success in both cases below, so its result does not tell whether there is a
    // picture. Empty data leaves a null texture, while junk leaves a texture object whose IsValid
    // is false; a caller has to check for both.
    EXPECT_TRUE(empty->Load());
    EXPECT_EQ(static_cast<cTextureResource*>(empty.get())->GetTexture(), nullptr);
    auto junk = Make("png", "junk", "junk");
    EXPECT_TRUE(junk->Load());
    ASSERT_NE(static_cast<cTextureResource*>(junk.get())->GetTexture(), nullptr);
    EXPECT_FALSE(static_cast<cTextureResource*>(junk.get())->GetTexture()->IsValid());
}

TEST_F(TextureResourceTest, LaterKindOfTheSameNameWins)
{
    ASSERT_TRUE(StartWindow());
    auto first = Make("png", "shared_name", RedPng(2, 2));
    // The registry is shared by all texture kinds, so a ctex resource can take over the name of a
    // png resource.
    auto second = Make("ctex", "shared_name", Composite(RedPng(2, 2), ""));
    EXPECT_EQ(cTextureResource::GetRegistry().Find(cNameId("shared_name")), second.get());
    second.reset();
    // Removing the later resource does not bring the earlier one back, although it is still alive:
    // the name is simply free.
    EXPECT_EQ(cTextureResource::GetRegistry().Find(cNameId("shared_name")), nullptr);
}

TEST_F(TextureResourceTest, ReloadSwapsInPlaceOrKeepsTheOld)
{
    ASSERT_TRUE(StartWindow());
    for (const char* extension : {"png", "ctex"}) {
        const bool composite = std::string(extension) == "ctex";
        // Gives both kinds the same picture; the composite form gets an empty mask and so stays
        // opaque.
        auto wrap = [&](const std::string& image) { return composite ? Composite(image, "") : image; };
        cMemoryDataAccessor* data = nullptr;
        auto resource = Make(extension, "reloaded", wrap(RedPng(4, 4)), &data);
        auto* texture = static_cast<cTextureResource*>(resource.get());
        EXPECT_FALSE(texture->Reload()); // not loaded: nothing
        ASSERT_TRUE(texture->Load());
        cDirectGraphicsTexture* held = texture->GetTexture();
        ASSERT_NE(held, nullptr);

        // The new picture differs in both size and colour, so stale dimensions and stale pixels
        // would each be noticed.
        data->SetBytes(wrap(GreyPng(6, 2, 9)));
        EXPECT_TRUE(texture->Reload()) << extension;
        // The texture object keeps its address and only its content is exchanged. Code that holds
        // the raw pointer across a reload relies on this.
        EXPECT_EQ(texture->GetTexture(), held);
        EXPECT_EQ(held->GetImageWidth(), 6u);
        EXPECT_EQ(PixelOf(held, 5, 1), 0xff090909u);

        // For the composite kind the size fields are still correct, so the failure comes from
        // decoding the colour picture and not from the file's layout.
        data->SetBytes(wrap("broken"));
        EXPECT_FALSE(texture->Reload()) << extension;
        // A failed reload must leave the previous 6 x 2 picture usable.
        EXPECT_TRUE(held->IsValid());
        EXPECT_EQ(held->GetImageWidth(), 6u);
    }
}

TEST_F(TextureResourceTest, CompositeFiles)
{
    ASSERT_TRUE(StartWindow());
    // Each case gives a file, whether it loads, and the pixels at two corners. With a 2 x 2 mask
    // on a 4 x 4 picture, (0, 0) lies inside the mask and (3, 3) outside, so the two expected
    // values differ only there.
    struct Case {
        const char* what;
        std::string file;
        bool loads;
        uint32_t inside, outside; // ARGB at (0, 0) and at (3, 3)
        std::string logged = "";  // a damaged file's line
    } cases[] = {
        {"normal: the grey level becomes alpha", Composite(RedPng(4, 4), GreyPng(4, 4, 90)), true, 0x5aff0000u,
         0x5aff0000u},
        {"missing mask: opaque", Composite(RedPng(4, 4), ""), true, 0xffff0000u, 0xffff0000u},
        {"unreadable mask: opaque", Composite(RedPng(4, 4), "nonsense"), true, 0xffff0000u, 0xffff0000u,
         "Image masked.ctex is damaged: its mask does not decode (it is text, no picture (it starts \"nonsense\")); "
         "it is drawn opaque\n"},
        {"smaller mask: only the overlap", Composite(RedPng(4, 4), GreyPng(2, 2, 90)), true, 0x5aff0000u, 0xffff0000u},
        {"colour size beyond the file: no mask", Composite(RedPng(4, 4), GreyPng(4, 4, 90), 1000), true, 0xffff0000u,
         0xffff0000u, "Image masked.ctex is damaged: its colour picture claims "},
        {"unreadable colour image", Composite("nonsense", GreyPng(4, 4, 90)), false, 0, 0},
        {"shorter than its size field", "\x01\x02", false, 0, 0},
    };
    for (const Case& c : cases) {
        cMemoryStream stream = StreamOf(c.file);
        LogCapture log;
        std::unique_ptr<cDirectGraphicsTexture> texture = LoadCompositeTexture(stream, "masked.ctex");
        // The common start of the message is counted first, so a second, differently worded damage
        // line would fail too. The check below then looks for the wording of this case.
        EXPECT_EQ(log.Count("Image masked.ctex is damaged"), c.logged.empty() ? 0u : 1u) << c.what << ": " << log.All();
        if (!c.logged.empty()) {
            EXPECT_EQ(log.Count(c.logged), 1u) << c.what << ": " << log.All();
        }
        // A colour picture that cannot be read fails the whole load, whereas a bad mask only costs
        // the transparency.
        ASSERT_EQ(texture != nullptr, c.loads) << c.what;
        if (!texture)
            continue;
        // The format has an alpha byte even when the mask is missing or unreadable.
        EXPECT_EQ(texture->GetDesc().format, platform::Format::kA8R8G8B8) << c.what;
        EXPECT_EQ(PixelOf(texture.get(), 0, 0), c.inside) << c.what;
        EXPECT_EQ(PixelOf(texture.get(), 3, 3), c.outside) << c.what;
    }

    // A colour image that is followed by its mask still reads only its own
    // N bytes: a PVR colour image, whose reader sees the whole buffer.
    ByteWriter pvr;
    // Thirteen 32-bit fields make a header of 52 bytes, the value of the first field; four bytes
    // for the single pixel follow.
    pvr.U32(52).U32(1).U32(1).U32(0).U32(18).U32(4).U32(32).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0);
    pvr.Bytes(std::string("\x10\x20\x30\xff", 4));
    cMemoryStream stream = StreamOf(Composite(pvr.Str(), GreyPng(1, 1, 30)));
    std::unique_ptr<cDirectGraphicsTexture> texture = LoadCompositeTexture(stream);
    ASSERT_NE(texture, nullptr);
    // The colour bytes 10 20 30 come through unchanged, and the pixel's own alpha of 0xff is
    // replaced by the mask's grey level 30, which is 0x1e.
    EXPECT_EQ(PixelOf(texture.get(), 0, 0), 0x1e102030u);
}
