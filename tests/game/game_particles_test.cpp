// Particle objects over the particle library: start clips, offsets,
// respawns, and the live particles drawn as quads on the recording device.

#include "basic/source/random.h"
#include "flume.h"
#include "sources/objects/emitter_component.h"
#include "sources/objects/game_particles.h"

#include "game_object_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <thread>

namespace {

// SetUp brings up the base fixture and then the library; TearDown goes the opposite way, so
// whatever the base fixture releases can still call into the library before Flume_Release.
struct GameParticlesTest : GameObjectTest {
    void SetUp() override
    {
        GameObjectTest::SetUp();
        testing::internal::CaptureStdout(); // the library greets on stdout
        Flume_Init();
        testing::internal::GetCapturedStdout();
        // One emitter giving one long-lived particle at a time; its
        // default texture is "testbill2".
        IEmitterGroup* spark = Flume_CreateEmitterGroup("go_spark");
        spark->SetTimeLineLen(100000);
        // A single particle per emitter lets the drawing tests count draws exactly: one textured
        // emitter means one quad.
        spark->AddEmitter()->SetMaxParticles(1);
        // Registered under the emitters' default texture name, since an emitter whose texture
        // cannot be found draws nothing.
        AddTexture("testbill2");
    }
    void TearDown() override
    {
        GameObjectTest::TearDown();
        Flume_Release();
    }

    cGameParticles* Make(const std::string& attributes)
    {
        // The attributes go into the tag behind the name, so they must not hold a second name. The
        // unchecked cast relies on the factory for "particles" making a cGameParticles, which the
        // last test here confirms.
        return static_cast<cGameParticles*>(Build("<particles name=\"p\" " + attributes + "/>")->FindChild("p"));
    }
    // Moves the fixture's clock, which times offsets and respawn delays. The library does not see
    // it, so particles do not age by this; StepLibrary is for that.
    void AdvanceClock(int64_t ms) { mClock.ms += ms; }
    // The library runs on the wall clock: let some of it pass, then step.
    static void StepLibrary()
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
        Flume_Update();
    }
};

// A group pointer alone does not show that a copy is running: the id names the copy, and the group
// is asked whether that one still exists. A null group counts as not running.
bool IsRunning(IEmitterGroup* group, uint32_t id)
{
    return group && group->IsExist(id);
}

} // namespace

TEST(ParticleColor, ChannelsTimes255TruncatedIntoArgb)
{
    // Channels are cut, not rounded: 0.5 * 255 = 127.5 gives 0x7f, where rounding would give 0x80.
    // Alpha takes the top byte, so 0.8 * 255 = 204 puts 0xcc in front.
    struct Case {
        float r, g, b, a;
        uint32_t argb;
    } cases[] = {
        {1.0f, 0.5f, 0.0f, 1.0f, 0xffff7f00u},
        {0.0f, 0.0f, 0.0f, 0.0f, 0x00000000u},
        {0.2f, 0.4f, 0.6f, 0.8f, 0xcc336699u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PackParticleColor(c.r, c.g, c.b, c.a), c.argb) << c.r << " " << c.g << " " << c.b << " " << c.a;
}

TEST(RepeatPair, ReadAsPercentDCommaPercentD)
{
    // The cases follow scanf rules. Blanks are skipped before a number but not before the comma,
    // so "5, 7" gives both values while "5 ,7" stops after the 5. A first number that fails ends
    // the parse, and one that is too large comes out as INT_MAX.
    struct Case {
        const char* text;
        int minimum, maximum;
    } cases[] = {
        {"1000,3000", 1000, 3000}, {"1000", 1000, -1}, {"x,5", -1, -1},   {"5, 7", 5, 7},
        {"5 ,7", 5, -1},           {"", -1, -1},       {"-3,-2", -3, -2}, {"99999999999,1", INT_MAX, 1},
    };
    for (const Case& c : cases) {
        // Both start at -1 so that a value the parser did not reach shows up as untouched.
        int minimum = -1, maximum = -1;
        ParseRepeatPair(c.text, minimum, maximum);
        EXPECT_EQ(minimum, c.minimum) << c.text;
        EXPECT_EQ(maximum, c.maximum) << c.text;
    }
}

TEST_F(GameParticlesTest, StartClipStartsTheEffectAfterItsOffset)
{
    cSceneObject* top = Build(R"(<particles name="p" effect="go_spark" onStart="open" offset="500"/>)");
    auto* particles = static_cast<cGameParticles*>(top->FindChild("p"));
    EXPECT_EQ(particles->GetEmitterGroup(), nullptr);

    // The clip only arms the start. The effect appears at a later Draw, once the clock has moved
    // on by the offset.
    particles->PlayAnimation(cNameId("OPEN")); // any case
    Draw(particles);
    EXPECT_EQ(particles->GetEmitterGroup(), nullptr);
    // At 499 ms the offset of 500 is one short and there is still no group; the next millisecond
    // completes it.
    AdvanceClock(499);
    Draw(particles);
    EXPECT_EQ(particles->GetEmitterGroup(), nullptr);
    AdvanceClock(1);
    Draw(particles);
    uint32_t first = 0;
    IEmitterGroup* group = particles->GetEmitterGroup(&first);
    ASSERT_TRUE(IsRunning(group, first));
    // The library counts scale in percent: a start clip's factor of 1.0 reads as 100, and the 2.0
    // passed to Play in the next test reads as 200.
    EXPECT_FLOAT_EQ(group->GetScale(), 100.0f);

    // Again, through an ancestor's clip: the running copy is stopped and a
    // new one starts half a second later.
    top->PlayAnimation(cNameId("open"));
    AdvanceClock(500);
    Draw(particles);
    uint32_t second = 0;
    IEmitterGroup* again = particles->GetEmitterGroup(&second);
    ASSERT_TRUE(IsRunning(again, second));
    EXPECT_NE(second, first);
    EXPECT_FALSE(group->IsLoop()); // the first copy was stopped
}

TEST_F(GameParticlesTest, CloseStartsOnlyThroughPlayWithItsScaleAndLoop)
{
    cSceneObject* top = Build(R"(<particles name="p" effect="go_spark" onStart="close" repeat="10,20"/>)");
    auto* particles = static_cast<cGameParticles*>(top->FindChild("p"));
    // With onStart="close" the component stays out of the controller list. Clips played on the
    // object or its ancestors therefore pass it by, and so do the updates that would respawn it.
    EXPECT_FALSE(particles->GetControllers().Contains(particles->GetEmitterComponent()));

    top->PlayAnimation(cNameId("close")); // does not reach the component
    Draw(particles);
    EXPECT_EQ(particles->GetEmitterGroup(), nullptr);

    // Play compares its name with onStart, so "other" starts nothing, even with looping asked for.
    particles->Play("other", 1.0f, true);
    EXPECT_EQ(particles->GetEmitterGroup(), nullptr);
    particles->Play("close", 2.0f, false);
    uint32_t id = 0;
    IEmitterGroup* group = particles->GetEmitterGroup(&id);
    ASSERT_TRUE(IsRunning(group, id));
    EXPECT_FLOAT_EQ(group->GetScale(), 200.0f);
    EXPECT_FALSE(group->IsLoop());

    // Outside the controller list nothing respawns a stopped copy.
    EXPECT_FALSE(particles->Stop());
    EXPECT_EQ(particles->GetEmitterGroup(), nullptr);
    // Each 100 ms step is well past the longest repeat delay of 20. Two updates are needed because
    // the first could do no more than begin a wait, and the second would end it.
    AdvanceClock(100);
    top->Update(0.1f);
    AdvanceClock(100);
    top->Update(0.1f);
    EXPECT_EQ(particles->GetEmitterGroup(), nullptr);
}

TEST_F(GameParticlesTest, LiveParticlesAreDrawnAsQuadsAtTheObjectsDepth)
{
    cGameParticles* particles = Make(R"(effect="go_spark" onStart="close")");
    cMatrix place;
    place.Translation({200, 300, -40});
    particles->GetTransform().SetLocalMatrix(place);
    // The world state is brought up to date before Update and Play, because the new copy takes its
    // place from it. The position then stands in row 3 of the group's transform.
    particles->UpdateWorldState(false, false);
    particles->Update(0.0f);
    particles->Play("close", 1.0f, true);
    uint32_t id = 0;
    IEmitterGroup* group = particles->GetEmitterGroup(&id);
    ASSERT_TRUE(IsRunning(group, id));
    flume::D3DXMATRIX transform;
    group->GetTransform(&transform);
    EXPECT_FLOAT_EQ(transform.m[3][0], 200.0f);
    EXPECT_FLOAT_EQ(transform.m[3][1], 300.0f);

    StepLibrary();
    ParticleData live{};
    IEmitter* emitter = group->GetEmitter(0);
    ASSERT_TRUE(emitter->GetFirstParticle(&live));
    ASSERT_TRUE(live.alive);
    ParticleData rest{};
    // Exhausting the emitter here is what justifies expecting exactly one draw below.
    EXPECT_FALSE(emitter->GetNextParticle(&rest)); // the one particle

    // Emptied so that the log holds just the draws of the next call.
    Log().Clear();
    Draw(particles);
    ASSERT_EQ(Log().draws.size(), 1u);
    const platform::DrawRecord& draw = Log().draws[0];
    EXPECT_EQ(draw.call.numVertices, 4u);
    EXPECT_EQ(draw.call.primitiveCount, 2u);
    EXPECT_NE(draw.textures[0].lock(), nullptr);
    EXPECT_EQ(draw.values.rs(platform::RenderState::kCullMode), platform::kCullNone);
    // Translation sits in the last row, so the left factor applies first: the quad turns about its
    // own centre and is then moved. x and y come from the particle, the depth from the object.
    const cMatrix expected = MatrixRotationZ(live.rotation) * MatrixTranslation(live.position.x, live.position.y, -40);
    const cMatrix world(draw.world);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(world(r, c), expected(r, c), 1e-4f) << r << "," << c;
    std::vector<cColorVertex> v = DrawnVertices(draw);
    ASSERT_EQ(v.size(), 4u);
    // The vertices lie around the origin at half the particle's size, so a 64 by 32 particle would
    // span -32..32 and -16..16. v runs from 1 at -h to 0 at +h.
    const float w = live.sizeX / 2, h = live.sizeY / 2;
    EXPECT_GT(w, 0.0f);
    const float corners[4][4] = {{-w, -h, 0, 1}, {w, -h, 1, 1}, {w, h, 1, 0}, {-w, h, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(v[size_t(i)].x, corners[i][0]);
        EXPECT_FLOAT_EQ(v[size_t(i)].y, corners[i][1]);
        EXPECT_FLOAT_EQ(v[size_t(i)].z, 0.0f);
        EXPECT_FLOAT_EQ(v[size_t(i)].u, corners[i][2]);
        EXPECT_FLOAT_EQ(v[size_t(i)].v, corners[i][3]);
        EXPECT_EQ(v[size_t(i)].color, PackParticleColor(live.r, live.g, live.b, live.a));
    }

    // The object moves: at its next update the running copy follows.
    place.Translation({10, 20, -40});
    particles->GetTransform().SetLocalMatrix(place);
    // The same two steps as before the start: the world state first, then the Update that hands it
    // to the running copy. The group pointer is kept, so this checks the old copy and not a new
    // one.
    particles->UpdateWorldState(false, false);
    particles->Update(0.0f);
    group->GetTransform(&transform);
    EXPECT_FLOAT_EQ(transform.m[3][0], 10.0f);
    EXPECT_FLOAT_EQ(transform.m[3][1], 20.0f);
}

TEST_F(GameParticlesTest, AdditiveEmittersBlendAdditivelyAndTexturelessOnesDrawNothing)
{
    // Three emitters but two draws: the draws come in the order the emitters were added, and the
    // third names a texture that is not registered here.
    IEmitterGroup* mixed = Flume_CreateEmitterGroup("go_mixed");
    mixed->SetTimeLineLen(100000);
    IEmitter* additive = mixed->AddEmitter();
    additive->SetMaxParticles(1);
    additive->AddFlag(EMITTERFLAGS_ADDITIVE);
    mixed->AddEmitter()->SetMaxParticles(1);
    IEmitter* untextured = mixed->AddEmitter();
    untextured->SetMaxParticles(1);
    untextured->SetTexture("go_no_texture");

    cGameParticles* particles = Make(R"(effect="go_mixed" onStart="close")");
    particles->Play("close", 1.0f, true);
    StepLibrary();
    Log().Clear();
    Draw(particles);
    ASSERT_EQ(Log().draws.size(), 2u);
    EXPECT_EQ(Log().draws[0].values.rs(platform::RenderState::kDestBlend), platform::kBlendOne);
    EXPECT_EQ(Log().draws[1].values.rs(platform::RenderState::kDestBlend), platform::kBlendInvSrcAlpha);
}

TEST_F(GameParticlesTest, RepeatStartsAnEndedCopyAgainAfterARandomDelay)
{
    cGameParticles* particles = Make(R"(effect="go_spark" onStart="open" offset="0" repeat="1000,3000")");
    particles->PlayAnimation(cNameId("open"));
    Draw(particles);
    ASSERT_NE(particles->GetEmitterGroup(), nullptr);
    cEmitterComponent* component = particles->GetEmitterComponent();

    // Seeds the game's generator before any delay is drawn. The last check expects its first
    // number for seed 7, which fails if a respawn took even one number from it.
    GameSrand(7);
    for (int round = 0; round < 3; ++round) {
        particles->Stop(); // the copy ends; the object keeps respawning
        // Stop leaves no group. This Update notices that and begins the wait; a later one starts
        // the new copy once the delay has run out.
        particles->Update(0.0f);
        ASSERT_TRUE(component->IsWaiting());
        const int delay = component->GetRespawnTimer().GetDuration();
        EXPECT_GE(delay, 1000);
        EXPECT_LE(delay, 3000);
        // Both sides of the limit are tried: at delay - 1 there is no group yet, and one
        // millisecond later there is.
        AdvanceClock(delay - 1);
        particles->Update(0.0f);
        EXPECT_EQ(particles->GetEmitterGroup(), nullptr) << round;
        AdvanceClock(1);
        particles->Update(0.0f);
        EXPECT_FALSE(component->IsWaiting());
        uint32_t id = 0;
        IEmitterGroup* group = particles->GetEmitterGroup(&id);
        ASSERT_TRUE(IsRunning(group, id)) << round;
        EXPECT_FLOAT_EQ(group->GetScale(), 100.0f);
    }
    // The delays came from the effects' generator: the game's is untouched.
    cRandomGenerator game(7);
    EXPECT_EQ(GameRand(), game.Next());
}

TEST_F(GameParticlesTest, RepeatPairsWithoutARangeWaitTheirMinimum)
{
    // The bound is exclusive, one above the largest delay. When the maximum is missing or not
    // above the minimum, it becomes minimum + 1, so "3000,1000" gives 3000 and 3001 and can yield
    // only 3000. An unreadable pair leaves -1 and 0.
    struct Case {
        const char* repeat;
        int32_t minimum, bound;
    } cases[] = {{"3000,1000", 3000, 3001}, {"500", 500, 501}, {"1000,1000", 1000, 1001}, {"x", -1, 0}};
    for (const Case& c : cases) {
        cGameParticles* particles =
            Make(std::string("effect=\"go_spark\" onStart=\"open\" repeat=\"") + c.repeat + "\"");
        cEmitterComponent* component = particles->GetEmitterComponent();
        EXPECT_EQ(component->GetRespawnMin(), c.minimum) << c.repeat;
        EXPECT_EQ(component->GetRespawnBound(), c.bound) << c.repeat;
        delete particles;
    }
}

TEST_F(GameParticlesTest, AMissingTemplateDrawsNothingAndIsTriedAfterEachDelay)
{
    cGameParticles* particles = Make(R"(effect="go_none" onStart="open" repeat="100,100")");
    particles->PlayAnimation(cNameId("open"));
    Log().Clear();
    Draw(particles);
    EXPECT_TRUE(Log().draws.empty());
    cEmitterComponent* component = particles->GetEmitterComponent();
    // The component counts as started although no group could be made, which is what keeps the
    // retries going.
    EXPECT_TRUE(component->IsStarted());
    for (int round = 0; round < 2; ++round) {
        // One round is a wait begun by this Update and ended by the next, 100 ms later. That one
        // tries the template again and still finds none.
        particles->Update(0.0f);
        EXPECT_TRUE(component->IsWaiting());
        AdvanceClock(100);
        particles->Update(0.0f);
        EXPECT_FALSE(component->IsWaiting());
        EXPECT_EQ(particles->GetEmitterGroup(), nullptr);
    }
}

TEST_F(GameParticlesTest, DeletingTheObjectStopsALoopingCopy)
{
    cGameParticles* particles = Make(R"(effect="go_spark" onStart="close")");
    particles->Play("close", 1.0f, true);
    uint32_t id = 0;
    // The group and id are fetched before the delete because the object cannot be asked
    // afterwards. The group belongs to the library and outlives it.
    IEmitterGroup* group = particles->GetEmitterGroup(&id);
    ASSERT_TRUE(IsRunning(group, id));
    delete particles;
    // The library frees it once its particles are gone; unseen, it no
    // longer loops.
    ASSERT_TRUE(group->IsExist(id));
    EXPECT_FALSE(group->IsLoop());
}

TEST_F(GameParticlesTest, TheFactoryMapMakesGameParticlesAndTheComponentOnlyOnLoad)
{
    // Made by its constructor alone, without loading, the object has no component, and Stop, Play
    // and GetEmitterGroup must cope with that.
    cGameParticles bare(cNameId("bare"), nullptr);
    EXPECT_EQ(bare.GetEmitterComponent(), nullptr);
    EXPECT_FALSE(bare.Stop());
    bare.Play("close", 1.0f, false); // no component: nothing happens
    EXPECT_EQ(bare.GetEmitterGroup(), nullptr);
    EXPECT_EQ(mScene->FindFactory(cNameId("particles")), &CreateSceneObject<cGameParticles>);

    // Code sets the text properties and applies them, as the interface does.
    bare.GetProperties().SetString("effect", "go_spark");
    bare.GetProperties().SetString("onStart", "close");
    // Applying the properties is the step that creates the component. With no repeat given, its
    // minimum delay stays at -1.
    bare.ApplyProperties();
    ASSERT_NE(bare.GetEmitterComponent(), nullptr);
    EXPECT_EQ(bare.GetEmitterComponent()->GetRespawnMin(), -1);
    bare.Play("close", 1.0f, false);
    EXPECT_NE(bare.GetEmitterGroup(), nullptr);
}
