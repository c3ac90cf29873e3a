// Effect descriptions, the shader placeholders while shaders are off, and
// shaders compiled through a fake compiler.
#include <gtest/gtest.h>

#include "basic/source/xml/xml_document.h"
#include "graphics/source/directx/g_effect.h"
#include "graphics/source/directx/geffect_resource.h"
#include "graphics/source/directx/placeholder_resource.h"
#include "graphics/source/directx/shader_include.h"
#include "graphics/source/directx/shader_resource.h"
#include "graphics/source/directx/shader_drawing.h"
#include "graphics/source/directx/device_resource.h"
#include "graphics/source/directx/effect_compiler.h"
#include "platform/d3dx/effect.h"
#include "tests/graphics/text/text_test_support.h"

namespace {

using Bytes = ResourceBytes;

// Gives a resource its description from XML text, as an alternative to packed data. The ASSERT
// needs a function returning void, and on bad XML it leaves only this helper, so the calling test
// goes on with an undescribed resource.
void Describe(cResource& resource, const std::string& xml)
{
    cXmlDocument document;
    cMemoryStream stream = StreamOf(xml);
    ASSERT_TRUE(document.Load(stream));
    resource.LoadDescription(document.root);
}

std::vector<std::pair<std::string, std::string>> Texts(const std::vector<cEffectPair>& pairs)
{
    std::vector<std::pair<std::string, std::string>> texts;
    for (const cEffectPair& p : pairs)
        texts.emplace_back(p.first.IsValid() ? p.first.GetString() : "<none>",
                           p.second.IsValid() ? p.second.GetString() : "<none>");
    return texts;
}

std::string Saved(cResource& resource)
{
    cMemoryStream out;
    resource.Save(out);
    return BytesOf(out);
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

// The recording compiler in place of the system's while it lives.
struct FakeCompiler {
    // The compiler is handed over by the address of the member, so this object must not be copied
    // or moved while installed. The tests declare it before their shaders, which are then
    // destroyed first, while their compiler still exists.
    FakeCompiler() { SetEffectCompiler(&compiler); }
    ~FakeCompiler() { SetEffectCompiler(nullptr); }
    platform::FakeEffectCompiler::Record& record() { return compiler.record(); }
    platform::FakeEffectCompiler compiler;
};

TEST(GEffectResource, SavesNamesOnceInOrderOfFirstUse)
{
    cGEffectResource effect(cNameId("geffect_save"), nullptr);
    Describe(effect, "<resource><t tech=\"default\" shader=\"fx_a\"/><u tech=\"glow\" shader=\"fx_b\"/></resource>");
    // The saved form is the number of names, the names, the number of pairs, then two name indices
    // per pair. The pairs here are (0, 1) and (2, 3). The tag names t and u are not stored.
    const std::string expected = ByteWriter()
                                     .U32(4)
                                     .Name("default")
                                     .Name("fx_a")
                                     .Name("glow")
                                     .Name("fx_b")
                                     .U32(2)
                                     .U32(0)
                                     .U32(1)
                                     .U32(2)
                                     .U32(3)
                                     .Str();
    EXPECT_EQ(Saved(effect), expected);

    // A name used twice is stored once.
    cGEffectResource shared(cNameId("geffect_shared"), nullptr);
    // Both techniques use fx, which gets index 1 at its first use. The pairs come out as (0, 1)
    // and (2, 1), and three names serve four places.
    Describe(shared, "<resource><t tech=\"default\" shader=\"fx\"/><t tech=\"glow\" shader=\"fx\"/></resource>");
    EXPECT_EQ(Saved(shared),
              ByteWriter().U32(3).Name("default").Name("fx").Name("glow").U32(2).U32(0).U32(1).U32(2).U32(1).Str());
}

TEST(GEffectResource, SavedFormLoadsBackAndDescriptionWinsOverData)
{
    cGEffectResource described(cNameId("geffect_described"), nullptr);
    Describe(described, "<resource><t tech=\"default\" shader=\"fx_a\"/><t tech=\"glow\" shader=\"fx_b\"/></resource>");
    Bytes bytes(Saved(described));

    cGEffectResource packed(cNameId("geffect_packed"), bytes.Accessor());
    EXPECT_TRUE(packed.Load());
    EXPECT_EQ(Texts(packed.GetPairs()), (Pairs{{"default", "fx_a"}, {"glow", "fx_b"}}));
    ASSERT_NE(packed.GetEffect(), nullptr);

    // This resource has both packed data and a description. The description replaces the data
    // instead of adding to it, so default and glow from the bytes do not show up.
    cGEffectResource both(cNameId("geffect_both"), bytes.Accessor());
    Describe(both, "<resource><only tech=\"blur\" shader=\"fx_c\"/></resource>");
    EXPECT_TRUE(both.Load());
    EXPECT_EQ(Texts(both.GetPairs()), (Pairs{{"blur", "fx_c"}}));

    // Loading again reads nothing twice.
    EXPECT_TRUE(packed.Unload());
    // Unload drops the built effect. The second Load must build it again without appending the
    // pairs a second time, which would make four.
    EXPECT_EQ(packed.GetEffect(), nullptr);
    EXPECT_TRUE(packed.Load());
    EXPECT_EQ(packed.GetPairs().size(), 2u);
}

TEST(GEffectResource, MissingAttributeSavesAsEmptyNameAndReadsBackAsNone)
{
    cGEffectResource effect(cNameId("geffect_missing"), nullptr);
    Describe(effect, "<resource><t tech=\"glow\"/><u shader=\"fx\"/></resource>");
    // A missing attribute gives an invalid id, and the pair is kept with its other half.
    EXPECT_EQ(Texts(effect.GetPairs()), (Pairs{{"glow", "<none>"}, {"<none>", "fx"}}));
    const std::string saved = Saved(effect);
    // Both gaps are written as one empty name at index 1, which gives the pairs (0, 1) and (1, 2).
    // Reading turns the empty name back into an invalid id, so a save and a load keep the gaps.
    EXPECT_EQ(saved, ByteWriter().U32(3).Name("glow").Name("").Name("fx").U32(2).U32(0).U32(1).U32(1).U32(2).Str());

    Bytes bytes(saved);
    cGEffectResource back(cNameId("geffect_missing_back"), bytes.Accessor());
    EXPECT_TRUE(back.Load());
    EXPECT_EQ(Texts(back.GetPairs()), (Pairs{{"glow", "<none>"}, {"<none>", "fx"}}));
}

TEST(GEffectResource, BrokenDataKeepsOnlyThePairsItHolds)
{
    // The first case holds the pairs (0, 1), (2, 0) and (1, 1) over two names. Index 2 does not
    // exist, so the middle pair is dropped and reading goes on with the next. The second case
    // promises 1000 pairs but holds one, and the count must not be believed past the end of the
    // data.
    const struct {
        const char* name;
        std::string bytes;
        Pairs pairs;
    } cases[] = {
        {"index past the names",
         ByteWriter().U32(2).Name("a").Name("b").U32(3).U32(0).U32(1).U32(2).U32(0).U32(1).U32(1).Str(),
         {{"a", "b"}, {"b", "b"}}},
        {"count past the end", ByteWriter().U32(1).Name("a").U32(1000).U32(0).U32(0).Str(), {{"a", "a"}}},
        {"no pair count", ByteWriter().U32(1).Name("a").Str(), {}},
        {"name array cut short", ByteWriter().U32(5).Name("a").Str(), {}},
        {"empty", std::string(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Bytes bytes(c.bytes);
        cGEffectResource effect(cNameId("geffect_broken"), bytes.Accessor());
        // Damaged data still counts as loaded and still yields an effect, if need be one without
        // techniques, so code that uses it gets an object and not null.
        EXPECT_TRUE(effect.Load());
        EXPECT_EQ(Texts(effect.GetPairs()), c.pairs);
        EXPECT_NE(effect.GetEffect(), nullptr);
    }
}

TEST(GEffect, SelectsDefaultElseTheFirstInternedTechnique)
{
    // The order of these two declarations matters: glow is interned before blur. The names belong
    // to this test alone, so no other test is likely to have interned them in another order.
    const cNameId glow("geffect_sel_glow"), blur("geffect_sel_blur");
    // The default technique stands second in the list and is still chosen, so its position has no
    // part in it.
    cGEffect withDefault({{glow, cNameId("fx_none_1")}, {kNameDefault, cNameId("fx_none_2")}});
    EXPECT_EQ(withDefault.GetSelectedTechnique(), kNameDefault);

    cGEffect without({{blur, cNameId("fx_none_1")}, {glow, cNameId("fx_none_2")}});
    EXPECT_EQ(without.GetSelectedTechnique(), glow); // interned first
    // An unknown name is refused and the selection stays as it was, so a failed call does not
    // leave the effect without a technique.
    EXPECT_FALSE(without.SelectTechnique(cNameId("geffect_sel_unknown")));
    EXPECT_EQ(without.GetSelectedTechnique(), glow);
    EXPECT_TRUE(without.SelectTechnique(blur));
    EXPECT_EQ(without.GetSelectedTechnique(), blur);

    // An effect without pairs has nothing to select and must answer with an invalid name and a
    // null shader.
    cGEffect empty({});
    EXPECT_FALSE(empty.GetSelectedTechnique().IsValid());
    EXPECT_EQ(empty.GetSelectedShader(), nullptr);
}

TEST(ShadersOff, PlaceholdersLoadNothingAndEffectsDrawWithoutShaders)
{
    cResourceManager* manager = cResourceManager::Acquire();
    RegisterHlslPlaceholder();
    RegisterGlslPlaceholder();
    RegisterGEffectKind();
    // Registration ties each file extension to its type key. Creating by extension, as below,
    // depends on it.
    EXPECT_EQ(manager->FindExtensionType("hlsl"), GetHlslTypeKey());
    EXPECT_EQ(manager->FindExtensionType("glsl"), GetGlslTypeKey());

    Bytes source("float4 g_color;");
    auto hlsl = manager->CreateByExtension("hlsl", cNameId("fx_off"), source.Accessor());
    ASSERT_NE(hlsl, nullptr);
    EXPECT_EQ(hlsl->GetTypeKey(), GetHlslTypeKey());
    EXPECT_TRUE(hlsl->Load());
    // The placeholder passes its source through unchanged, so saving with shaders off loses
    // nothing.
    EXPECT_EQ(Saved(*hlsl), "float4 g_color;");
    // The placeholder is not entered among the shader resources. The effect below therefore looks
    // up fx_off in vain although a resource of that name was made.
    EXPECT_EQ(cShaderResource::GetRegistry().Find(cNameId("fx_off")), nullptr);

    auto effect = manager->CreateByType(GetGEffectTypeKey(), cNameId("geffect_off"), nullptr);
    ASSERT_NE(effect, nullptr);
    Describe(*effect, "<resource><t tech=\"default\" shader=\"fx_off\"/></resource>");
    // A new resource starts with a count of 0, so this reference is the first one. The Release at
    // the end gives it back.
    EXPECT_EQ(effect->AddRef(), 1);
    cGEffect* built = static_cast<cGEffectResource&>(*effect).GetEffect();
    ASSERT_NE(built, nullptr);
    // The technique still takes its slot when its shader is not found. Index 0 stays valid and
    // holds null, and callers have to check for that.
    EXPECT_EQ(built->GetShaderCount(), 1u);
    EXPECT_EQ(built->GetShaderResource(0), nullptr);
    EXPECT_EQ(built->GetSelectedShader(), nullptr);
    effect->Release();
}

TEST(ShaderResource, BuiltInCompilerLogsItsFixedText)
{
    LogCapture log;
    Bytes source("technique t {}");
    cShaderResource shader(cNameId("fx_builtin"), source.Accessor());
    EXPECT_TRUE(shader.Load());
    ASSERT_NE(shader.GetShader(), nullptr);
    // Loading succeeds and the shader object exists, but it has no compiled effect. Every standard
    // parameter is then invalid.
    EXPECT_EQ(shader.GetShader()->GetEffect(), nullptr);
    for (int i = 0; i < cDirectGraphicsShader::kParameterCount; ++i)
        EXPECT_FALSE(shader.GetShader()->GetStandardParameter(cDirectGraphicsShader::Parameter(i)).IsValid());
    EXPECT_EQ(log.Count(platform::kEffectsUnavailableText), 1u);

    // Without data there is nothing to compile.
    cShaderResource empty(cNameId("fx_builtin_empty"), nullptr);
    EXPECT_TRUE(empty.Load());
    // Here the shader object itself is missing, unlike above, where it exists without an effect.
    // Callers have to expect both.
    EXPECT_EQ(empty.GetShader(), nullptr);
}

TEST(ShaderResource, IncludesResolveAmongShadersAndMissingOnesAreEmpty)
{
    cResourceManager::Acquire();
    FakeCompiler fake;
    Bytes common("float4 g_color; float4 g_lightPos;");
    // This resource is not loaded by the test. Being constructed under its name is enough for the
    // include to find it.
    cShaderResource included(cNameId("fx_common"), common.Accessor());
    Bytes source("#include \"fx_common\"\n#include \"fx_nowhere\"\nfloat4x4 g_matrixWorld;\n");
    cShaderResource shader(cNameId("fx_main"), source.Accessor());

    EXPECT_TRUE(shader.Load());
    ASSERT_NE(shader.GetShader()->GetEffect(), nullptr);
    EXPECT_EQ(fake.record().includes, (std::vector<std::string>{"fx_common", "fx_nowhere"}));
    // The first include is the 34 characters of the common source. The second names no shader and
    // is given to the compiler as empty text, so a missing include does not stop the compile.
    EXPECT_EQ(fake.record().includeSizes, (std::vector<size_t>{34, 0}));

    // The fifteen standard names were asked for once each, in order.
    const auto& asked = fake.record().parameterLookups;
    ASSERT_EQ(asked.size(), size_t(cDirectGraphicsShader::kParameterCount));
    for (int i = 0; i < cDirectGraphicsShader::kParameterCount; ++i)
        EXPECT_EQ(asked[i], cDirectGraphicsShader::kParameterNames[i]);
    const cDirectGraphicsShader& built = *shader.GetShader();
    // Only the world matrix is declared in the main source. The colour and light position come
    // from the include, which shows that its text took part in the compile. The light count is
    // declared in neither, so its handle is invalid.
    EXPECT_TRUE(built.GetStandardParameter(cDirectGraphicsShader::kMatrixWorld).IsValid());
    EXPECT_TRUE(built.GetStandardParameter(cDirectGraphicsShader::kColor).IsValid());
    EXPECT_TRUE(built.GetStandardParameter(cDirectGraphicsShader::kLightPos).IsValid());
    EXPECT_FALSE(built.GetStandardParameter(cDirectGraphicsShader::kLightCount).IsValid());

    // The shader follows device loss and reset through the device-resource list.
    ASSERT_TRUE(cDeviceResourceList::Get().Contains(shader.GetShader()));
    cDeviceResourceList::Get().OnLostDevice();
    cDeviceResourceList::Get().OnResetDevice();
    // The list forwards one loss and one reset to the compiled effect, which Direct3D effects need
    // around a device reset.
    EXPECT_EQ(fake.record().lost, 1u);
    EXPECT_EQ(fake.record().reset, 1u);

    // A shader is read for an include straight from its data.
    cMemoryStream text;
    EXPECT_TRUE(ReadShaderSource(cNameId("fx_common"), text));
    EXPECT_EQ(BytesOf(text), "float4 g_color; float4 g_lightPos;");
    EXPECT_FALSE(ReadShaderSource(cNameId("fx_nowhere"), text));

    // An effect naming the shader binds it.
    cGEffect effect({{kNameDefault, cNameId("fx_main")}});
    // The effect finds the shader by its name, so the shader resource has to exist before the
    // effect is built.
    EXPECT_EQ(effect.GetShaderResource(0), &shader);
    const auto handles = effect.GetParameterHandles("g_matrixWorld");
    ASSERT_EQ(handles.size(), 1u);
    EXPECT_TRUE(handles[0].IsValid());

    // The address is noted while the shader is still loaded, so the check after Unload can look
    // for the same entry. An entry left behind would be called at the next device loss.
    cDeviceResource* listed = shader.GetShader();
    shader.Unload();
    EXPECT_FALSE(cDeviceResourceList::Get().Contains(listed));
}

// The light setters fill positions of three floats and colours of four
// per light; a shader without the parameters takes nothing.
TEST(ShaderResource, LightSettersFillTheirParameters)
{
    FakeCompiler fake;
    Bytes lit("int g_lightCount; float3 g_lightPos[2]; float4 g_lightAmbient[2]; float4 g_lightDiffuse[2]; "
              "float4 g_lightSpecular[2];");
    cShaderResource shader(cNameId("fx_lit"), lit.Accessor());
    ASSERT_TRUE(shader.Load());
    ASSERT_NE(shader.GetShader()->GetEffect(), nullptr);
    const cDirectGraphicsShader& s = *shader.GetShader();
    const float positions[6] = {1, 2, 3, 4, 5, 6};
    const float colors[8] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f};
    // The shader has room for two lights. With a count of 2 the positions take 2 x 3 = 6 floats
    // and the ambient colours 2 x 4 = 8.
    SetShaderLightCount(s, 2);
    SetShaderLightPositions(s, positions, 2);
    SetShaderLightAmbient(s, colors, 2);
    // One light into an array of two: four floats are written and the rest is left alone. The
    // specular call starts four floats in, so it must pass on 0.5 to 0.8.
    SetShaderLightDiffuse(s, colors, 1);
    SetShaderLightSpecular(s, colors + 4, 1);
    auto& values = fake.record().values;
    EXPECT_EQ(values["g_lightCount"], (std::vector<float>{2}));
    EXPECT_EQ(values["g_lightPos"], std::vector<float>(positions, positions + 6));
    EXPECT_EQ(values["g_lightAmbient"], std::vector<float>(colors, colors + 8));
    EXPECT_EQ(values["g_lightDiffuse"], std::vector<float>(colors, colors + 4));
    EXPECT_EQ(values["g_lightSpecular"], std::vector<float>(colors + 4, colors + 8));

    // The record is shared by the shaders of this compiler. Emptying it first makes the last check
    // speak for the unlit shader alone.
    values.clear();
    Bytes unlit("float4 g_color;");
    cShaderResource plain(cNameId("fx_unlit"), unlit.Accessor());
    ASSERT_TRUE(plain.Load());
    // The unlit shader compiled, but its light handles are invalid. The setters have to skip them
    // and hand nothing to the effect.
    SetShaderLightCount(*plain.GetShader(), 2);
    SetShaderLightPositions(*plain.GetShader(), positions, 2);
    SetShaderLightAmbient(*plain.GetShader(), colors, 2);
    EXPECT_TRUE(values.empty());
}

TEST(ShaderResource, CompilerMessagesAreLoggedAsText)
{
    FakeCompiler fake;
    LogCapture log;
    // The message holds %s and %n on purpose. Used as a format string it would read arguments that
    // do not exist, so it has to reach the log as plain data, character for character.
    Bytes source("#error line 3: unexpected %s %n\n");
    cShaderResource shader(cNameId("fx_broken"), source.Accessor());
    // A shader that does not compile still loads. The failure shows in the log and in the null
    // effect, not in the return value.
    EXPECT_TRUE(shader.Load());
    EXPECT_EQ(shader.GetShader()->GetEffect(), nullptr);
    EXPECT_EQ(log.Count("line 3: unexpected %s %n"), 1u);
}

} // namespace
