// Model resources, item references and drawing on the recording GPU.
#include <gtest/gtest.h>

#include <cstring>

#include "basic/source/xml/xml_document.h"
#include "graphics/source/directx/direct_graphics_index_buffer.h"
#include "graphics/source/directx/direct_graphics_texture.h"
#include "graphics/source/directx/direct_graphics_vertex_buffer.h"
#include "graphics/source/directx/effect_compiler.h"
#include "graphics/source/directx/g_effect.h"
#include "graphics/source/directx/gscene_animation.h"
#include "graphics/source/directx/gscene_item_ref.h"
#include "graphics/source/directx/shader_resource.h"
#include "platform/d3dx/effect.h"
#include "tests/graphics/model/gscene_fixtures.h"
#include "tests/graphics/model/model_test_support.h"

namespace {

using platform::RenderState;
using platform::TextureStageState;

// The model comes first, then the item. Both are cNameId, so swapped arguments would still compile
// and just find nothing.
cQualifiedName ItemName(const char* model, const char* item)
{
    return {cNameId(model), cNameId(item)};
}

using GSceneItem = ModelTest;

TEST_F(GSceneItem, EmptyModelLoadsWithoutItems)
{
    AddModel("empty_model", "<gscene/>");
    cGSceneItemRef ref;
    // Null means that the item was not found; it does not tell whether the model loaded, which the
    // next lines check separately.
    EXPECT_EQ(ref.SetByName(ItemName("empty_model", "anything")), nullptr);
    ASSERT_NE(ref.GetResource(), nullptr); // the model stays referenced
    ASSERT_NE(ref.GetScene(), nullptr);
    EXPECT_TRUE(ref.GetScene()->GetData().items.empty());
    // Drawing a reference without an item is allowed and issues no draw call.
    Frame([&] { ref.Draw({1, 1, 1, 1}); });
    EXPECT_TRUE(Log().draws.empty());
    EXPECT_EQ(ref.LockVertices(), nullptr);
    EXPECT_EQ(ref.LockIndices(), nullptr);
}

TEST_F(GSceneItem, ItemsOfOneModelDrawFromItsSharedBuffers)
{
    cTextureResource& glass = AddTexture("glass", 0xff00ff00);
    AddTexture("wood", 0xff804020);
    AddModel("house", kTwoQuadsXml);
    cGSceneItemRef door, window, again;
    ASSERT_NE(door.SetByName(ItemName("house", "door")), nullptr);
    ASSERT_NE(window.SetByName(ItemName("house", "window")), nullptr);
    // Assign leaves both references on the same item, and for an item without vertex keys also on
    // the same buffers.
    again.Assign(window);
    EXPECT_EQ(again.GetItem(), window.GetItem());
    EXPECT_EQ(door.GetVertexSource(), window.GetVertexSource());
    EXPECT_EQ(again.GetVertexSource(), window.GetVertexSource());
    EXPECT_EQ(door.GetIndexBuffer(), window.GetIndexBuffer());
    // The window's vertices follow the door's four in the shared buffer.
    EXPECT_EQ(window.GetFirstVertex(), 4u);
    EXPECT_EQ(window.GetEndVertex(), 8u);
    EXPECT_EQ(door.GetOwnVertexCopy(), nullptr);
    // One count for each of door, window and again; a copied reference holds the model just as a
    // looked-up one does.
    EXPECT_EQ(door.GetResource()->GetRefCount(), 3);

    Frame([&] { window.Draw({1.0f, 0.5f, 0.0f, 1.0f}); });
    ASSERT_EQ(Log().draws.size(), 1u);
    const platform::DrawRecord& draw = Log().draws[0];
    EXPECT_TRUE(draw.call.indexed);
    // Index values count from the item's first vertex, so base vertex 4 makes index 0 mean vertex
    // 4 of the buffer.
    EXPECT_EQ(draw.call.baseVertex, 4);
    EXPECT_EQ(draw.call.numVertices, 4u);
    // The door's six indices come first in the shared index buffer.
    EXPECT_EQ(draw.call.start, 6u);
    EXPECT_EQ(draw.call.primitiveCount, 2u);
    EXPECT_EQ(draw.textures[0].lock(), glass.GetTexture()->GetTexture());
    // The colour is given as red, green, blue, alpha and packed as ARGB. 0.5 x 255 = 127.5 is cut
    // down to 127, so green becomes 0x7f and not 0x80.
    EXPECT_EQ(draw.values.rs(RenderState::kTextureFactor), 0xffff7f00u);
    // The tint only shows if the stage takes the texture factor as its second argument, for colour
    // and for alpha.
    EXPECT_EQ(draw.values.tss(0, TextureStageState::kColorArg2), uint32_t(platform::kTaTFactor));
    EXPECT_EQ(draw.values.tss(0, TextureStageState::kAlphaArg2), uint32_t(platform::kTaTFactor));
    // The stage is cleared after the subset.
    EXPECT_EQ(Device().GetTexture(0), nullptr);

    // A name the model lacks empties the item but keeps the model.
    EXPECT_EQ(window.SetByName(ItemName("house", "roof")), nullptr);
    // The door still holds the house, so equal resources show that the window kept the same model.
    EXPECT_EQ(window.GetResource(), door.GetResource());
    // A model name nothing bears empties both.
    EXPECT_EQ(window.SetByName(ItemName("nowhere", "door")), nullptr);
    EXPECT_EQ(window.GetResource(), nullptr);
}

// Vertex keys change the vertices themselves, so references to one item must not write to a common
// buffer.
TEST_F(GSceneItem, VertexKeyItemsDrawFromCopiesOfTheirOwn)
{
    AddModel("anim", kAnimatedXml);
    cGSceneItemRef a, b;
    ASSERT_NE(a.SetByName(ItemName("anim", "wave")), nullptr);
    ASSERT_NE(b.SetByName(ItemName("anim", "wave")), nullptr);
    ASSERT_NE(a.GetOwnVertexCopy(), nullptr);
    // Both references name the same item, yet each has its own buffer and can be at a different
    // point of its animation.
    EXPECT_NE(a.GetVertexSource(), b.GetVertexSource());
    EXPECT_NE(a.GetVertexSource(), a.GetSharedVertices());
    // The copy holds just this item's four vertices, so its range starts at 0 wherever the item
    // lies in the shared buffer.
    EXPECT_EQ(a.GetFirstVertex(), 0u);
    EXPECT_EQ(a.GetEndVertex(), 4u);
    // The copy starts as the item's range of the shared buffer.
    const uint32_t stride = a.GetSharedVertices()->GetStride();
    // Locks only the item's part of the shared buffer: four vertices from its first one.
    const void* shared = a.GetSharedVertices()->Lock(a.GetItem()->vertices.first, 4);
    // The bytes are copied out because the locked pointer must not be used after Unlock.
    std::vector<uint8_t> expected(static_cast<const uint8_t*>(shared),
                                  static_cast<const uint8_t*>(shared) + 4 * stride);
    a.GetSharedVertices()->Unlock();
    const void* own = a.LockVertices();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(std::memcmp(own, expected.data(), expected.size()), 0);
    a.UnlockVertices();
    // Frame sheets and bones draw from the shared buffer.
    cGSceneItemRef sheet, arm;
    ASSERT_NE(sheet.SetByName(ItemName("anim", "sheet")), nullptr);
    ASSERT_NE(arm.SetByName(ItemName("anim", "arm")), nullptr);
    EXPECT_EQ(sheet.GetOwnVertexCopy(), nullptr);
    EXPECT_EQ(arm.GetOwnVertexCopy(), nullptr);
}

TEST_F(GSceneItem, MotionsAndCollisionItemsAreFoundByName)
{
    AddModel("anim", kAnimatedXml);
    cGSceneItemRef ref;
    // The item itself does not matter here; any item of the model gives access to the scene that
    // holds the motions and collisions.
    ref.SetByName(ItemName("anim", "arm"));
    cGScene* scene = ref.GetScene();
    ASSERT_NE(scene, nullptr);
    const cGSceneMotionRecord* motion = scene->FindMotion(cNameId("slide"));
    ASSERT_NE(motion, nullptr);
    EXPECT_EQ(motion->owner, scene);
    // The range gives the position in the scene's common values3 array; first + 1 is the motion's
    // second key.
    EXPECT_EQ(scene->GetData().values3[motion->translations.first + 1], cVector3(1, 1, 1));
    const cGSceneCollisionRecord* hit = scene->FindCollision(cNameId("hit"));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->owner, scene);
    // A box is stored as its three lowest coordinates followed by its three highest.
    EXPECT_EQ(std::vector<float>(hit->box, hit->box + 6), (std::vector<float>{0, 0, 0, 1, 1, 0}));
    EXPECT_EQ(ref.GetItem()->owner, scene);
    // Motions and collision items are looked up separately, so a name of one kind is not found as
    // the other.
    EXPECT_EQ(scene->FindMotion(cNameId("hit")), nullptr);
    EXPECT_EQ(scene->FindCollision(cNameId("slide")), nullptr);
}

TEST_F(GSceneItem, DeclaredLayoutBuildsFromItsElements)
{
    AddModel("declared", kDeclarationXml);
    cGSceneItemRef tri;
    ASSERT_NE(tri.SetByName(ItemName("declared", "tri")), nullptr);
    cDirectGraphicsVertexBuffer* vb = tri.GetVertexSource();
    ASSERT_NE(vb->GetDeclaration(), nullptr);
    // A buffer with a declaration reports format code 0; its layout has to be taken from the
    // declaration.
    EXPECT_EQ(vb->GetFVF(), 0u);
    EXPECT_EQ(vb->GetStride(), 20u);
    EXPECT_EQ(vb->GetElementOffset(platform::DeclUsage::kTexCoord, 0), 12u);
    const float* v = static_cast<const float*>(tri.LockVertices());
    ASSERT_NE(v, nullptr);
    // Ten floats are two whole vertices at 20 bytes each, which also shows that they are packed
    // without gaps.
    EXPECT_EQ(std::vector<float>(v, v + 10), (std::vector<float>{1, 2, 3, 0.25f, 0.75f, 4, 5, 6, 0, 0}));
    tri.UnlockVertices();
    const uint16_t* indices = tri.LockIndices();
    ASSERT_NE(indices, nullptr);
    EXPECT_EQ(std::vector<uint16_t>(indices, indices + 3), (std::vector<uint16_t>{0, 1, 2}));
    tri.UnlockIndices();
    Frame([&] { tri.Draw({1, 1, 1, 1}); });
    ASSERT_EQ(Log().draws.size(), 1u);
    // The record holds the declaration weakly, so it is locked to compare it with the buffer's
    // own.
    EXPECT_EQ(Log().draws[0].declaration.lock(), vb->GetDeclaration());
}

TEST_F(GSceneItem, RefusedFilesLoadNothingAndSayWhy)
{
    const std::string bytes = ModelBytes(kAnimatedXml);
    // Opened before the models are added, so a refusal is captured whether it happens then or at
    // the first lookup.
    LogCapture log;
    AddModelBytes("cut", bytes.substr(0, bytes.size() / 2));
    std::string hostile = bytes;
    // The first name offset, far beyond the pool.
    uint32_t pool;
    // The pool size is the word right after the header word.
    std::memcpy(&pool, hostile.data() + 4, 4);
    // After 8 + pool bytes comes the name count, and 4 bytes later the first name offset, which
    // becomes 0x7f7f7f7f.
    std::memset(&hostile[8 + pool + 4], 0x7f, 4);
    AddModelBytes("hostile", hostile);
    for (const char* name : {"cut", "hostile"}) {
        cGSceneItemRef ref;
        EXPECT_EQ(ref.SetByName(ItemName(name, "sheet")), nullptr) << name;
        // The resource exists although its file was refused; GetScene being null is what tells a
        // caller that nothing was loaded.
        ASSERT_NE(ref.GetResource(), nullptr);
        EXPECT_EQ(ref.GetScene(), nullptr) << name;
        // Exactly one line per model: the refusal is neither silent nor repeated.
        EXPECT_EQ(log.Count(std::string("Model file '") + name + "' refused"), 1u) << log.All();
    }
}

TEST(GSceneSubset, TextureOffsetMovesByTheTextureScale)
{
    cMatrix half;
    half.m[0][0] = 0.5f;
    half.m[1][1] = 0.25f;
    // The offset is multiplied by the scale of its axis: 0.5 x 0.5 = 0.25 and 2.0 x 0.25 = 0.5.
    // The results go into row 2, where a transform of two texture coordinates keeps its
    // translation.
    const cMatrix m = SubsetTextureMatrix(half, 0.5f, 2.0f);
    EXPECT_FLOAT_EQ(m.m[2][0], 0.25f);
    EXPECT_FLOAT_EQ(m.m[2][1], 0.5f);
    // The scale itself must come through unchanged.
    EXPECT_FLOAT_EQ(m.m[0][0], 0.5f);
    EXPECT_FLOAT_EQ(m.m[1][1], 0.25f);
}

TEST_F(GSceneItem, TextureOffsetReachesTheStageTransform)
{
    AddTexture("wood", 0xffffffff);
    AddModel("house", kTwoQuadsXml);
    cGSceneItemRef door;
    ASSERT_NE(door.SetByName(ItemName("house", "door")), nullptr);
    door.SetTextureOffset(0.5f, 0.25f);
    Frame([&] { door.Draw({1, 1, 1, 1}); });
    ASSERT_EQ(Log().draws.size(), 1u);
    const cMatrix t = Log().draws[0].values.textureTransform[0];
    // This subset does not scale its texture, so the offset arrives as it was set.
    EXPECT_FLOAT_EQ(t.m[2][0], 0.5f);
    EXPECT_FLOAT_EQ(t.m[2][1], 0.25f);
}

TEST(GEffectTechniques, DefaultWinsElseTheFirstInterned)
{
    cResourceManager::Acquire();
    const cEffectPair glow{cNameId("technique_glow"), cNameId("fx_b")};
    // The default technique is listed second, so picking simply the first entry would fail here.
    cGEffect withDefault({glow, {kNameDefault, cNameId("fx_a")}});
    EXPECT_EQ(withDefault.GetSelectedTechnique(), kNameDefault);
    // Interned in this order: "technique_zeta" first, so it has the smaller id.
    const cNameId zeta("technique_zeta"), alpha("technique_alpha");
    // alpha is listed first although zeta was interned first, which tells the order of ids apart
    // from the order of the list.
    cGEffect withoutDefault({{alpha, cNameId("fx_a")}, {zeta, cNameId("fx_b")}});
    // Compares the ids instead of naming zeta outright, since either name may already have been
    // interned elsewhere in the same run.
    EXPECT_EQ(withoutDefault.GetSelectedTechnique(), zeta < alpha ? zeta : alpha);
    // An unknown technique is reported by the return value.
    EXPECT_FALSE(withoutDefault.SelectTechnique(cNameId("technique_none")));
    EXPECT_TRUE(withoutDefault.SelectTechnique(alpha));
    EXPECT_EQ(withoutDefault.GetSelectedTechnique(), alpha);
}

// The recording compiler in place of the system's while it lives.
struct FakeEffectCompiler {
    // The member is already constructed when the constructor's body runs, so the registered
    // pointer refers to a live object.
    FakeEffectCompiler() { SetEffectCompiler(&compiler); }
    // Runs before the member is destroyed, so no dangling compiler stays registered.
    ~FakeEffectCompiler() { SetEffectCompiler(nullptr); }
    platform::FakeEffectCompiler compiler;
};

TEST_F(GSceneItem, EffectPathOnlyWithACompiledShader)
{
    AddTexture("wood", 0xffffffff);
    AddModel("house", kTwoQuadsXml);
    // Declared before the shaders and effects, so it is destroyed after them and outlives their
    // use of it.
    FakeEffectCompiler fake;
    // The source declares g_color, the parameter in which the tint is looked for below.
    cShaderResource compiled(cNameId("fx_compiled"), std::make_unique<cMemoryDataAccessor>("float4 g_color;"));
    cShaderResource broken(cNameId("fx_broken"), std::make_unique<cMemoryDataAccessor>("#error no\n"));
    cGEffectResource good(cNameId("shader_good"), nullptr);
    cGEffectResource bad(cNameId("shader_bad"), nullptr);
    cGEffectResource missing(cNameId("shader_missing"), nullptr);
    // An ASSERT inside this lambda leaves only the lambda, not the test.
    auto describe = [](cGEffectResource& effect, const char* shader) {
        cXmlDocument doc;
        cMemoryStream text =
            StreamOf(std::string("<resource><t tech=\"default\" shader=\"") + shader + "\"/></resource>\n");
        ASSERT_TRUE(doc.Load(text));
        effect.LoadDescription(doc.root);
    };
    describe(good, "fx_compiled");
    describe(bad, "fx_broken");
    describe(missing, "fx_nowhere");

    // begins is the number of effect passes expected to be opened; the same number must be closed
    // again.
    struct Case {
        const char* effect;
        uint32_t begins;
    } cases[] = {{"shader_good", 1}, {"shader_bad", 0}, {"shader_missing", 0}};
    for (const Case& c : cases) {
        cGSceneItemRef door;
        ASSERT_NE(door.SetByName(ItemName("house", "door")), nullptr);
        door.SetEffect(cNameId(c.effect));
        // The effect is attached in all three cases, so the difference in drawing comes from its
        // shader alone.
        ASSERT_NE(door.GetEffectResource(), nullptr);
        // One recorder serves the whole loop, so its counts would otherwise carry over from the
        // case before.
        fake.compiler.record().begins = fake.compiler.record().ends = 0;
        Frame([&] { door.Draw({0.5f, 0.5f, 0.5f, 1.0f}); });
        // A shader that is broken or not found must not make the item vanish; it is still drawn
        // once.
        EXPECT_EQ(Log().draws.size(), 1u) << c.effect;
        EXPECT_EQ(fake.compiler.record().begins, c.begins) << c.effect;
        EXPECT_EQ(fake.compiler.record().ends, c.begins) << c.effect;
        if (c.begins) {
            // With the effect in use, the colour passed to Draw reaches the shader as four floats,
            // without the rounding to bytes of the other path.
            EXPECT_EQ(fake.compiler.record().values["g_color"], (std::vector<float>{0.5f, 0.5f, 0.5f, 1.0f}));
        } else {
            // Fixed function: tinted by the texture factor.
            EXPECT_EQ(Log().draws[0].values.rs(RenderState::kTextureFactor), 0xff7f7f7fu) << c.effect;
        }
    }
}

} // namespace
