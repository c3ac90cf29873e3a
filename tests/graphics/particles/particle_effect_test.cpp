// Engine particle files, effects, spawning, tables, vertices and drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "basic/source/random.h"
#include "graphics/source/directx/particle_effect.h"
#include "graphics/source/directx/particles_builder.h"
#include "graphics/source/directx/particles_resource.h"
#include "tests/graphics/model/model_test_support.h"

namespace {

using platform::RenderState;

// Effects built to give countable numbers: times and rates are powers of 2.
constexpr const char* kEffectsXml = R"(<particles>
	<effect name="sparks" play="go">
		<emitter shape="0" a="1 2 3">
			<layer samples="8" duration="1" life="0.5 0.5" texture="spark" blend="1">
				<emission sample="0" min="8" max="8"/>
			</layer>
		</emitter>
	</effect>
	<effect name="random">
		<emitter>
			<layer samples="2" duration="1" loop="true" life="0.05 0.05" texture="spark">
				<emission sample="0" min="4" max="8"/>
			</layer>
		</emitter>
	</effect>
	<effect name="pop">
		<emitter>
			<layer samples="4" duration="0" loop="true" life="0.25 0.25" texture="spark">
				<emission sample="0" min="5" max="5"/>
			</layer>
		</emitter>
	</effect>
	<effect name="shared">
		<emitter>
			<layer samples="5" duration="1" shared_random="true" life="1 1">
				<emission sample="0" min="1" max="1"/>
				<size sample="0" min="1" max="3"/>
				<velocity_x sample="0" min="10" max="30"/>
				<color sample="0" value="1 0 0"/>
				<color sample="4" value="0 0 1"/>
				<alpha sample="2" value="0.5"/>
			</layer>
		</emitter>
	</effect>
	<effect name="one" delay="0.5">
		<emitter shape="0" a="10 20 0">
			<layer samples="2" duration="0" life="1 1" rect="0 0 0.5 0.25" texture="spark">
				<emission sample="0" min="1" max="1"/>
				<color sample="0" value="0.5 1 1 1"/>
			</layer>
		</emitter>
	</effect>
</particles>)";

std::string EffectBytes(const std::string& xml)
{
    std::vector<cParticleEffectDesc> effects;
    std::string error;
    EXPECT_TRUE(BuildParticleEffectsFromXmlText(xml, effects, &error)) << error;
    cMemoryStream out;
    WriteParticleEffects(out, effects);
    return BytesOf(out);
}

class ParticleEffect : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        AddTexture("spark", 0xffffffff);
        mResources.push_back(std::make_unique<cParticlesResource>(
            cNameId("effects"), std::make_unique<cMemoryDataAccessor>(EffectBytes(kEffectsXml))));
    }
    static cParticleLayer& Layer(cParticleEffect& e) { return *e.GetEmitters()[0]->GetLayers()[0]; }
};

TEST_F(ParticleEffect, SpawnsAtItsRateAndStopsWhenTheLastParticleDies)
{
    cParticleEffect effect;
    effect.SetEffect(cNameId("effects"), cNameId("sparks"));
    ASSERT_EQ(effect.GetEmitters().size(), 1u);
    EXPECT_FALSE(effect.IsPlaying());
    effect.Play(cNameId("sparks")); // the effect's name is not its play name
    EXPECT_FALSE(effect.IsPlaying());
    effect.Play(cNameId("go"));
    EXPECT_TRUE(effect.IsPlaying());
    cParticleLayer& layer = Layer(effect);
    // Room made up front: 8 samples x 8 particles x 0.5 s x 0.8 / 1 s.
    EXPECT_EQ(layer.GetParticles().size(), 25u);
    EXPECT_EQ(layer.CountLive(), 0u);
    // 8 x 8 / 1 s = 64 particles a second: 8 every 1/8 s, each living 4 steps.
    const size_t live[] = {8, 16, 24, 24, 24, 24, 24, 24, 16, 8, 0};
    for (size_t step = 0; step < std::size(live); ++step) {
        effect.Update(0.125f);
        EXPECT_EQ(layer.CountLive(), live[step]) << "step " << step;
        EXPECT_EQ(layer.GetVertices().size(), 4 * live[step]) << "step " << step;
    }
    EXPECT_EQ(layer.GetSpawnCount(), 64u);
    // Dead ones were reused; a batch spawns before the oldest one ages out,
    // so four batches share the array at the peak.
    EXPECT_EQ(layer.GetParticles().size(), 32u);
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_FLOAT_EQ(effect.GetDuration(), 1.5f);
    EXPECT_FALSE(effect.IsLooped());
    // Spawned at the effect's position plus A.
    effect.SetPosition({100, 0, 0});
    effect.Play(cNameId("go"));
    effect.Update(0.125f);
    EXPECT_FLOAT_EQ(layer.GetParticles()[0].position.x, 101.0f);
    EXPECT_FLOAT_EQ(layer.GetParticles()[0].position.z, 3.0f);
}

TEST_F(ParticleEffect, SeededCountsFollowTheGenerator)
{
    cParticleEffect effect;
    effect.SetEffect(cNameId("effects"), cNameId("random"));
    GameSrand(1); // draws 41, 18467, 6334, 26500, 19169, 15724, 11478, ...
    effect.Play(cNameId("random"));
    cParticleLayer& layer = Layer(effect);
    EXPECT_TRUE(layer.GetParticles().empty()); // 16 x 0.05 x 0.8 rounds to 0
    // Sample 1: 4 + 41 % 4 = 5 particles per sample, 10 a second: 5 in 0.5 s,
    // each drawing its lifetime.
    effect.Update(0.5f);
    EXPECT_EQ(layer.GetSpawnCount(), 5u);
    // Sample 2: 4 + 11478 % 4 = 6.
    effect.Update(0.5f);
    EXPECT_EQ(layer.GetSpawnCount(), 11u);
    // Looping: it goes on.
    effect.Update(0.5f);
    EXPECT_GT(layer.GetSpawnCount(), 11u);
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_TRUE(effect.IsLooped());
    // Stopped, it spawns no more and ends.
    effect.Stop();
    const uint32_t spawned = layer.GetSpawnCount();
    effect.Update(0.5f);
    EXPECT_EQ(layer.GetSpawnCount(), spawned);
    EXPECT_FALSE(effect.IsPlaying());
}

// A window updates and draws effects that a run without one may never
// show: their numbers come from the effects' generator, so the game's
// sequence is the same either way.
TEST_F(ParticleEffect, SpawningLeavesTheGamesSequenceUntouched)
{
    GameSrand(5);
    cRandomGenerator game(5), effects(5);
    for (const char* name : {"random", "shared", "pop"}) {
        cParticleEffect effect;
        effect.SetEffect(cNameId("effects"), cNameId(name));
        effect.Play(cNameId(name));
        for (int step = 0; step < 8; ++step)
            effect.Update(0.25f);
        effect.Render();
        EXPECT_GT(Layer(effect).GetSpawnCount(), 0u) << name;
    }
    EXPECT_NE(EffectRandom().Next(), effects.Next()) << "the layers drew nothing";
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(GameRand(), game.Next()) << i;
}

TEST_F(ParticleEffect, ABurstOfDurationZeroSpawnsOnceAndEnds)
{
    cParticleEffect effect;
    effect.SetEffect(cNameId("effects"), cNameId("pop"));
    effect.Play(cNameId("pop"));
    cParticleLayer& layer = Layer(effect);
    effect.Update(0.125f);
    EXPECT_EQ(layer.CountLive(), 5u);
    EXPECT_TRUE(effect.IsPlaying());
    for (int i = 0; i < 10; ++i)
        effect.Update(0.125f);
    EXPECT_EQ(layer.GetSpawnCount(), 5u); // looping changes nothing
    EXPECT_EQ(layer.CountLive(), 0u);
    EXPECT_FALSE(effect.IsPlaying());
    // Playing again bursts again.
    effect.Play(cNameId("pop"));
    effect.Update(0.125f);
    EXPECT_EQ(layer.CountLive(), 5u);
}

TEST_F(ParticleEffect, TablesInterpolateKeysWithOneSharedRandom)
{
    cParticleEffect effect;
    effect.SetEffect(cNameId("effects"), cNameId("shared"));
    effect.Play(cNameId("shared"));
    effect.Update(0.5f);
    const cParticleLayer& layer = Layer(effect);
    ASSERT_GE(layer.CountLive(), 1u);
    const cParticle& p = layer.GetParticles()[0];
    ASSERT_EQ(p.size.size(), 5u);
    ASSERT_EQ(p.velocity.size(), 15u);
    // One random factor for size and velocity alike.
    const float u = (p.size[0] - 1.0f) / 2.0f;
    EXPECT_NEAR((p.velocity[0] - 10.0f) / 20.0f, u, 1e-6f);
    EXPECT_EQ(p.velocity[1], 0.0f); // no y keys
    EXPECT_TRUE(p.spin.empty());
    // Colour from red at sample 0 to blue at 4; alpha 0.5 from its one key.
    ASSERT_EQ(p.color.size(), 20u);
    EXPECT_EQ(std::vector<float>(p.color.begin() + 8, p.color.begin() + 12), (std::vector<float>{0.5f, 0, 0.5f, 0.5f}));
    EXPECT_EQ(std::vector<float>(p.color.begin() + 16, p.color.end()), (std::vector<float>{0, 0, 1, 0.5f}));
}

TEST_F(ParticleEffect, QuadsFollowTheParticle)
{
    cParticleEffect effect;
    effect.SetEffect(cNameId("effects"), cNameId("one"));
    effect.SetColor({1.0f, 0.5f, 1.0f, 1.0f});
    effect.Play(cNameId("one"));
    effect.Update(0.25f); // before the start delay
    EXPECT_TRUE(Layer(effect).GetParticles().empty());
    effect.Update(0.25f);
    const std::vector<cColorVertex>& v = Layer(effect).GetVertices();
    ASSERT_EQ(v.size(), 4u);
    // Size 1, angle 0: corners at -1 and +1 around (10, 20), texture
    // rectangle (0, 0)-(0.5, 0.25).
    const float expected[4][4] = {{9, 19, 0, 0.25f}, {9, 21, 0, 0}, {11, 21, 0.5f, 0}, {11, 19, 0.5f, 0.25f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(v[i].x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(v[i].y, expected[i][1]) << i;
        EXPECT_FLOAT_EQ(v[i].u, expected[i][2]) << i;
        EXPECT_FLOAT_EQ(v[i].v, expected[i][3]) << i;
        // (0.5, 1, 1, 1) held to the effect's (1, 0.5, 1, 1).
        EXPECT_EQ(v[i].color, 0xff7f7fffu) << i;
    }
}

TEST_F(ParticleEffect, MissingNamesSelectNothing)
{
    cParticleEffect effect;
    effect.SetEffect(cNameId("effects"), cNameId("nothing"));
    EXPECT_TRUE(effect.GetEmitters().empty());
    EXPECT_FALSE(effect.GetEffectName().IsValid());
    effect.SetEffect(cNameId("no_such_file"), cNameId("sparks"));
    effect.Play(cNameId("go"));
    effect.Update(0.1f);
    effect.Render();
    EXPECT_FALSE(effect.IsPlaying());
    // A new selection replaces the old emitters.
    effect.SetEffect(cNameId("effects"), cNameId("sparks"));
    effect.SetEffect(cNameId("effects"), cNameId("pop"));
    EXPECT_EQ(effect.GetEmitters().size(), 1u);
    EXPECT_EQ(effect.GetEffectName(), cNameId("pop"));
}

TEST_F(ParticleEffect, DrawsAdditivelyWithoutDepthAndRestoresBoth)
{
    cParticleEffect effect;
    effect.SetEffect(cNameId("effects"), cNameId("sparks"));
    effect.Play(cNameId("go"));
    effect.Update(0.125f);
    Frame([&] { effect.Render(); });
    ASSERT_EQ(Log().draws.size(), 1u);
    const platform::DrawRecord& draw = Log().draws[0];
    EXPECT_EQ(draw.call.numVertices, 32u);
    EXPECT_EQ(draw.call.primitiveCount, 16u);
    EXPECT_EQ(draw.values.rs(RenderState::kDestBlend), uint32_t(platform::kBlendOne));
    EXPECT_EQ(draw.values.rs(RenderState::kZEnable), 0u);
    EXPECT_EQ(draw.values.fvf, 0x142u);
    EXPECT_FALSE(draw.textures[0].expired());
    uint32_t dest = 0, z = 0;
    Device().GetRenderState(RenderState::kDestBlend, &dest);
    Device().GetRenderState(RenderState::kZEnable, &z);
    EXPECT_EQ(dest, uint32_t(platform::kBlendInvSrcAlpha));
    EXPECT_EQ(z, 1u);
}

TEST(ParticleFile, RoundTripsAndRefusesDamage)
{
    std::vector<cParticleEffectDesc> effects;
    ASSERT_TRUE(BuildParticleEffectsFromXmlText(kEffectsXml, effects, nullptr));
    const std::string bytes = EffectBytes(kEffectsXml);
    cMemoryStream in = StreamOf(bytes);
    std::vector<cParticleEffectDesc> back;
    std::string error;
    ASSERT_TRUE(ReadParticleEffects(in, back, &error)) << error;
    ASSERT_EQ(back.size(), effects.size());
    EXPECT_EQ(back[3].emitters[0].layers[0].color.size(), 2u);
    EXPECT_EQ(back[0].playName, cNameId("go"));
    cMemoryStream again;
    WriteParticleEffects(again, back);
    EXPECT_EQ(BytesOf(again), bytes);

    for (size_t n = 0; n < bytes.size(); ++n) {
        cMemoryStream cut = StreamOf(bytes.substr(0, n));
        EXPECT_FALSE(ReadParticleEffects(cut, back, nullptr)) << n;
        EXPECT_TRUE(back.empty());
    }
    // Layer fields of the first layer: after u32 count, name "sparks",
    // name "go", f32 delay, u32 emitters, u32 shape, 7 floats, u32 layers.
    const size_t layerAt = 4 + (4 + 6) + (4 + 2) + 4 + 4 + 4 + 28 + 4;
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
        bool reads;
    } cases[] = {
        {"huge effect count", 0, 0x7fffffff, false},
        {"huge layer count", layerAt - 4, 0x10000000, false},
        {"too many samples", layerAt, kMaxParticleSamples + 1, false},
        {"no samples", layerAt, 0, true},
        {"infinite duration", layerAt + 4, 0x7f800000, false},
        {"NaN lifetime", layerAt + 18, 0x7fc00000, false},
    };
    for (const Case& c : cases) {
        std::string damaged = bytes;
        std::memcpy(&damaged[c.at], &c.value, 4);
        cMemoryStream s = StreamOf(damaged);
        EXPECT_EQ(ReadParticleEffects(s, back, &error), c.reads) << c.what;
        if (c.reads) {
            EXPECT_EQ(back[0].emitters[0].layers[0].samples, 1u) << c.what; // at least one table entry
        }
    }
}

} // namespace
