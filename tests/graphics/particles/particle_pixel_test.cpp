// An engine particle effect drawn on a real OpenGL context.
#include "graphics/source/directx/particle_effect.h"
#include "graphics/source/directx/particles_builder.h"
#include "tests/graphics/model/pixel_test_support.h"

namespace {

using ParticlePixels = GlDrawTest;

TEST_F(ParticlePixels, AdditiveLayerAddsToWhatIsBehind)
{
    // White, so the red read back is the layer's own 0.5, unscaled by the texture.
    AddTexture("glow", 0xffffffff);
    std::vector<cParticleEffectDesc> effects;
    std::string error;
    ASSERT_TRUE(BuildParticleEffectsFromXmlText(R"(<particles>
	<effect name="glow">
		<emitter>
			<layer samples="2" duration="0" blend="1" life="10 10" texture="glow">
				<emission sample="0" min="1" max="1"/>
				<size sample="0" min="4" max="4"/>
				<color sample="0" value="0.5 0 0 1"/>
			</layer>
		</emitter>
	</effect>
</particles>)",
                                                effects, &error))
        << error;
    cMemoryStream bytes;
    WriteParticleEffects(bytes, effects);
    // Must be in place before SetEffect, which looks the file up by this name and selects no
    // emitters when it finds none.
    Add(std::make_unique<cParticlesResource>(cNameId("glow_file"),
                                             std::make_unique<cMemoryDataAccessor>(BytesOf(bytes))));
    cParticleEffect effect;
    effect.SetEffect(cNameId("glow_file"), cNameId("glow"));
    effect.Play(cNameId("glow"));
    // Play alone spawns nothing; this step releases the burst of one particle, and 0.1 s of its 10
    // s life leaves it alive for the draw.
    effect.Update(0.1f);
    ASSERT_TRUE(effect.IsPlaying());
    DrawFrame(0xff000080, [&] { effect.Render(); });
    // Red 127 from the particle on top of blue 128.
    EXPECT_TRUE(Near(At(0.5f, 0.5f), 0xff7f0080)) << std::hex << At(0.5f, 0.5f);
    // Size 4 reaches 4 units each way from the origin, so this pixel lies just inside the quad's
    // corner.
    EXPECT_TRUE(Near(At(-3.5f, 3.5f), 0xff7f0080)) << std::hex << At(-3.5f, 3.5f);
    // Beyond the edge at x = 4 the clear colour stays exact, so no tolerance is needed.
    EXPECT_EQ(At(6.5f, 0.5f), 0xff000080u);
}

} // namespace
