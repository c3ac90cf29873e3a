/*
 * Runs the particle simulation on a clock that the tests move themselves and checks births, ages,
 * motion, texture frames and the life of sub-emitter copies. A typical test makes a running
 * emitter, sets its ranges before the first step, calls Step a fixed number of times and reads the
 * outcome through GetFirstParticle or from the emitter's record. Time moves only in Step, so ages
 * and counts can be stated exactly. The random generator's state is shared, so the test that seeds
 * it puts it back, and the one that predicts it copies the state before the birth.
 */
#include "tests/flume/flume_fixture.h"

#include "flume/source/emitter.h"
#include "flume/source/random.h"
#include "flume/source/records.h"

#include <cmath>

namespace flume_test {
namespace {

using SimulationTest = FlumeTest;
using flume::RecordOf;

// One call is one simulation step for all running groups, however large ms is: ten steps of 10 and
// one of 100 give different births and ages.
void Step(uint32_t ms)
{
    flume::test_clock::Advance(ms);
    Flume_Update();
}

// The long timeline keeps the group emitting through all the steps a test makes. Pass group when
// the test also has to move, restart or extend the group.
IEmitter* NewRunningEmitter(IEmitterGroup** group = nullptr)
{
    IEmitterGroup* g = Flume_CreateEmitterGroup(nullptr);
    g->SetTimeLineLen(1000000);
    if (group)
        *group = g;
    return g->AddEmitter();
}

// Counts records, not living particles: a dead particle can keep its record for a while.
size_t Records(IEmitter* e)
{
    return RecordOf(e)->particles.size();
}

// The first four values of the Microsoft C runtime's rand after seed 1. For the first, 1 * 214013
// + 2531011 = 2745024, and its upper bits, 2745024 >> 16, are 41.
TEST_F(SimulationTest, GeneratorAnchors)
{
    const uint32_t saved = flume::RandomState();
    flume::SetRandomState(1);
    EXPECT_EQ(flume::RandomDraw(), 41);
    EXPECT_EQ(flume::RandomDraw(), 18467);
    EXPECT_EQ(flume::RandomDraw(), 6334);
    EXPECT_EQ(flume::RandomDraw(), 26500);
    flume::SetRandomState(saved);
}

TEST_F(SimulationTest, BirthDrawsInOrder)
{
    IEmitter* e = NewRunningEmitter();
    const D3DXVECTOR3 points[] = {{0, 0, 0}, {100, 0, 0}};
    e->SetFormPointsArray(2, points, 1.0f, nullptr);
    struct Range {
        MDFAXIS_EMITTER lo, hi;
        float a, b;
    } ranges[] = {{MDFAXIS_EMITTER_SIZEMIN, MDFAXIS_EMITTER_SIZEMAX, 0, 1},
                  {MDFAXIS_EMITTER_MASSMIN, MDFAXIS_EMITTER_MASSMAX, 1000, 2000},
                  {MDFAXIS_EMITTER_ROTATIONMIN, MDFAXIS_EMITTER_ROTATIONMAX, 0, 1},
                  {MDFAXIS_EMITTER_SPINMIN, MDFAXIS_EMITTER_SPINMAX, 0, 1},
                  {MDFAXIS_EMITTER_LIFEMIN, MDFAXIS_EMITTER_LIFEMAX, 1000, 2000},
                  {MDFAXIS_EMITTER_SPEEDMIN, MDFAXIS_EMITTER_SPEEDMAX, 0, 1}};
    for (const Range& r : ranges) {
        e->SetValue(r.lo, r.a);
        e->SetValue(r.hi, r.b);
    }
    // A single birth, so that the generator's final state can be compared with the replay.
    e->SetMaxParticles(1);
    // Replay the generator: form point, two for the perpendicular, the
    // angle, then size, mass, rotation, spin, life and speed.
    uint32_t s = flume::RandomState();
    // The same recurrence as the library's generator, run on a local copy of its state so that the
    // replay does not disturb the real one.
    auto draw = [&] {
        s = s * 214013u + 2531011u;
        return static_cast<int>((s >> 16) & 0x7FFF);
    };
    // Runs from 0 to 0.999 in steps of 0.001, so the upper end of a range is never quite reached.
    auto fraction = [&] { return static_cast<float>(draw() % 1000) * 0.001f; };
    const int k = draw() % 2;
    draw();
    draw();
    draw();
    // The order here is the order of the draws. Declarators separated by commas are evaluated left
    // to right, which function arguments would not guarantee.
    const float size = fraction(), mass = 1000 + 1000 * fraction(), rotation = fraction(), spin = fraction();
    const float life = 1000 + 1000 * fraction(), speed = fraction();
    Step(10);
    ASSERT_EQ(Records(e), 1u);
    const flume::ParticleRecord& p = RecordOf(e)->particles[0];
    EXPECT_FLOAT_EQ(p.baseValues[MDFAXIS_PARTICLE_SIZEX], size);
    EXPECT_FLOAT_EQ(p.baseValues[MDFAXIS_PARTICLE_SIZEY], size);
    EXPECT_FLOAT_EQ(p.baseValues[MDFAXIS_PARTICLE_MASS], mass);
    // The step that creates the particle also advances it, so 10 ms of spin are already in the
    // rotation.
    EXPECT_FLOAT_EQ(p.rotation, rotation + spin * 10);
    EXPECT_FLOAT_EQ(p.baseValues[MDFAXIS_PARTICLE_SPIN], spin);
    EXPECT_FLOAT_EQ(p.life, life);
    EXPECT_FLOAT_EQ(p.baseValues[MDFAXIS_PARTICLE_SPEED], speed);
    // The speed is below 1 unit per ms, so in 10 ms the particle moves less than 10 units and 50
    // still separates the start at 0 from the one at 100.
    EXPECT_EQ(p.localPosition.x > 50, k == 1);
    // Equal states mean that the birth made exactly the ten draws replayed above; one more or one
    // fewer would shift every later particle.
    EXPECT_EQ(flume::RandomState(), s);
}

TEST_F(SimulationTest, ConeAnglesZeroAndPi)
{
    // Coordinate axes are among the cones because a perpendicular built from a vector parallel to
    // the axis has length 0 and would turn the direction into NaN.
    const D3DXVECTOR3 cones[] = {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}, {1, 1, 1}};
    for (const D3DXVECTOR3& cone : cones) {
        D3DXVECTOR3 d;
        flume::D3DXVec3Normalize(&d, &cone);
        const D3DXVECTOR3 along = flume::RandomConeDirection(d, 0, 0);
        EXPECT_NEAR(along.x, d.x, 1e-6);
        EXPECT_NEAR(along.y, d.y, 1e-6);
        EXPECT_NEAR(along.z, d.z, 1e-6);
        const float pi = 3.14159265f;
        const D3DXVECTOR3 back = flume::RandomConeDirection(d, pi, pi);
        EXPECT_NEAR(back.x, -d.x, 1e-5);
        EXPECT_NEAR(back.y, -d.y, 1e-5);
        EXPECT_NEAR(back.z, -d.z, 1e-5);
        const D3DXVECTOR3 side = flume::RandomConeDirection(d, 0.5f, 1.0f);
        EXPECT_NEAR(flume::D3DXVec3Length(&side), 1.0f, 1e-5);
    }
}

// The default rate gives one birth in each 10 ms step. At ten a second, 50 ms are worth 0.5 of a
// particle and 60 ms are worth 0.6, and the first birth comes at the sixth step: the share has to
// pass a half, not reach a whole.
TEST_F(SimulationTest, BirthRates)
{
    IEmitter* fast = NewRunningEmitter();
    for (int i = 1; i <= 5; ++i) {
        Step(10);
        EXPECT_EQ(Records(fast), static_cast<size_t>(i));
    }
    IEmitter* slow = NewRunningEmitter();
    slow->SetValue(MDFAXIS_EMITTER_RATE, 10);
    for (int i = 1; i <= 6; ++i) {
        Step(10);
        EXPECT_EQ(Records(slow), i < 6 ? 0u : 1u) << i;
    }
}

TEST_F(SimulationTest, LifeEndsStrictlyAfterItsLength)
{
    IEmitter* e = NewRunningEmitter();
    e->SetMaxParticles(1);
    ParticleData pd{};
    EXPECT_FALSE(e->GetFirstParticle(&pd)); // before any step
    for (int i = 0; i < 100; ++i)
        Step(10);
    ASSERT_EQ(Records(e), 1u);
    // The birth step counts towards the age, so 100 steps give exactly 1000, the length of the
    // life. The particle still lives at that age and dies in the next step, at 1010.
    EXPECT_EQ(RecordOf(e)->particles[0].age, 1000.0f);
    ASSERT_TRUE(e->GetFirstParticle(&pd));
    EXPECT_TRUE(pd.alive);
    Step(10);
    EXPECT_FALSE(RecordOf(e)->particles[0].alive);
    EXPECT_FALSE(e->GetFirstParticle(&pd)); // dead, no copy: never returned
    EXPECT_FALSE(e->GetNextParticle(&pd));
}

// Two equal emitters, one with the follow flag, are moved after ten steps. Only the following one
// takes the group's new place; both keep travelling along their own direction.
TEST_F(SimulationTest, MotionAndFollow)
{
    IEmitterGroup* g = nullptr;
    IEmitter* e = NewRunningEmitter(&g);
    e->SetValue(MDFAXIS_EMITTER_ANGLEMAX, 0);
    e->SetMaxParticles(1);
    IEmitterGroup* g2 = nullptr;
    IEmitter* follow = NewRunningEmitter(&g2);
    follow->SetValue(MDFAXIS_EMITTER_ANGLEMAX, 0);
    follow->SetMaxParticles(1);
    follow->AddFlag(EMITTERFLAGS_FOLLOW);
    for (int i = 0; i < 10; ++i)
        Step(10);
    ParticleData pd{};
    ASSERT_TRUE(e->GetFirstParticle(&pd));
    EXPECT_NEAR(pd.position.y, 0.1f, 1e-6); // 0.001 units per ms
    EXPECT_NEAR(pd.direction.y, 1.0f, 1e-6);

    const D3DXVECTOR3 moved(5, 0, 0);
    g->SetTransform(&moved);
    g2->SetTransform(&moved);
    Step(10);
    ASSERT_TRUE(e->GetFirstParticle(&pd));
    EXPECT_EQ(pd.position.x, 0.0f); // keeps the matrix of its birth
    ASSERT_TRUE(follow->GetFirstParticle(&pd));
    EXPECT_EQ(pd.position.x, 5.0f);
    EXPECT_NEAR(pd.position.y, 0.11f, 1e-6);
}

// The parent lives 50 ms and its copy's particles 200, so there is a stretch in which the parent
// is dead but must stay reachable for the copy to be drawn.
TEST_F(SimulationTest, DeadParentIsKeptWhileItsCopyHasParticles)
{
    IEmitterGroup* g = nullptr;
    IEmitter* parent = NewRunningEmitter(&g);
    parent->SetMaxParticles(1);
    parent->SetValue(MDFAXIS_EMITTER_LIFEMIN, 50);
    parent->SetValue(MDFAXIS_EMITTER_LIFEMAX, 50);
    IEmitter* child = g->AddEmitter();
    child->SetValue(MDFAXIS_EMITTER_LIFEMIN, 200);
    child->SetValue(MDFAXIS_EMITTER_LIFEMAX, 200);
    child->SetActive(false); // only its copies run
    parent->SetSubEmitter(child);

    for (int i = 0; i < 6; ++i)
        Step(10); // the parent particle dies at age 60
    ParticleData pd{};
    // Set to true first, so that the false below must have been written by the call.
    pd.alive = true;
    ASSERT_TRUE(parent->GetFirstParticle(&pd));
    EXPECT_FALSE(pd.alive);
    ASSERT_NE(pd.subEmitter, nullptr);
    ParticleData sub{};
    EXPECT_TRUE(pd.subEmitter->GetFirstParticle(&sub));
    EXPECT_TRUE(sub.alive);
    const size_t copyParticles = RecordOf(pd.subEmitter)->particles.size();
    EXPECT_GT(copyParticles, 0u);
    Step(10);
    // The dead parent still fills the one place that SetMaxParticles allows, so no new particle is
    // born beside it.
    EXPECT_EQ(RecordOf(parent)->particles.size(), 1u);
    EXPECT_EQ(RecordOf(pd.subEmitter)->particles.size(), copyParticles); // no births once the parent is dead
    EXPECT_GT(g->GetTotalParticleCount(), 1);

    // 250 ms are more than the 200 ms that the copy's last particle can live. The copy may be gone
    // afterwards, so pd.subEmitter is not used again.
    for (int i = 0; i < 25; ++i)
        Step(10); // every particle of the copy has died
    const auto& records = RecordOf(parent)->particles;
    ASSERT_FALSE(records.empty()); // the parent slot is taken by the next birth
    EXPECT_TRUE(records.back().alive);
}

// Four textures span the life in three intervals: at a relative age of 1/3 the position is 1/3 * 3
// = 1, which is frame 1 with no blend towards frame 2. The frame is taken from the age before the
// step is added, hence frame 0 after the first 100 ms.
TEST_F(SimulationTest, TextureAnimationFrames)
{
    IEmitter* e = NewRunningEmitter();
    e->SetMaxParticles(1);
    e->SetValue(MDFAXIS_EMITTER_LIFEMIN, 300);
    e->SetValue(MDFAXIS_EMITTER_LIFEMAX, 300);
    const char* names[] = {"a", "b", "c", "d"};
    e->SetTexture(4, names);
    TextureParam tp{1.0f, 0, 0.5f, 0.0f};
    e->SetTextureParam(&tp);
    struct Expect {
        int frameA, frameB;
        float blend;
    } expect[] = {{0, 1, 0.0f}, {1, 2, 0.0f}, {2, 3, 0.0f}};
    for (const Expect& x : expect) {
        Step(100); // relative ages 0, 1/3, 2/3
        ParticleData pd{};
        ASSERT_TRUE(e->GetFirstParticle(&pd));
        EXPECT_EQ(pd.frameA, x.frameA);
        EXPECT_EQ(pd.frameB, x.frameB);
        EXPECT_NEAR(pd.frameBlend, x.blend, 1e-5);
    }
    ParticleData pd{};
    ASSERT_TRUE(e->GetFirstParticle(&pd));
    EXPECT_NEAR(pd.scrollU, 0.0f, 1e-5); // 150 wrapped: 0.5 per ms
}

// Settings that lack their data must fall back: animation without textures stays on frame 0, and
// point directions without any directions use the cone.
TEST_F(SimulationTest, AnimationWithoutTexturesAndPointDirectionsWithoutDirections)
{
    IEmitter* e = NewRunningEmitter();
    e->SetTexture(0, nullptr);
    TextureParam tp{1.0f, 1, 0, 0};
    e->SetTextureParam(&tp);
    e->AddFlag(EMITTERFLAGS_POINTDIRS);
    e->SetValue(MDFAXIS_EMITTER_ANGLEMAX, 0);
    for (int i = 0; i < 3; ++i)
        Step(10);
    ParticleData pd{};
    ASSERT_TRUE(e->GetFirstParticle(&pd));
    EXPECT_EQ(pd.frameA, 0);
    EXPECT_EQ(pd.frameB, 0);
    EXPECT_NEAR(pd.direction.y, 1.0f, 1e-6); // the cone serves

    IEmitter* dirs = NewRunningEmitter();
    // The direction has length 2 on purpose: the particle's own must come out with length 1.
    const D3DXVECTOR3 point(0, 0, 0), dir(0, 0, 2);
    dirs->SetFormPointsArray(1, &point, 1.0f, &dir);
    dirs->AddFlag(EMITTERFLAGS_POINTDIRS);
    dirs->SetValue(MDFAXIS_EMITTER_ANGLEMAX, 0);
    Step(10);
    ASSERT_TRUE(dirs->GetFirstParticle(&pd));
    EXPECT_NEAR(pd.direction.z, 1.0f, 1e-6);
}

TEST_F(SimulationTest, FormImage)
{
    IEmitter* e = Flume_CreateEmitterGroup("g")->AddEmitter();
    std::vector<uint8_t> pixels(4 * 2 * 4, 0x80);
    e->SetFormImage(nullptr, 4, 2, 4, 0x00000000u, 0xFFFFFFFFu, pixels.data());
    // A reference to the emitter's own list, so it shows the result of each later call as well.
    const auto& points = RecordOf(e)->formPoints;
    ASSERT_EQ(points.size(), 8u);
    // Both axes are divided by the width of 4, which keeps the image's proportions: the columns
    // run from -0.5 to 0.25 and the two rows lie at -0.25 and 0.
    EXPECT_EQ(points[0].x, -0.5f);
    EXPECT_EQ(points[0].z, -0.25f);
    EXPECT_EQ(points[7].x, 0.25f);
    EXPECT_EQ(points[7].z, 0.0f);
    // Only byte 1 of the colours differs: pixels whose byte 1 is out of range drop.
    pixels[1] = 0x10;
    // The second byte of a pixel is compared with bits 16 to 23 of the limits: 0x10 is below 0x20,
    // so the first pixel drops and the others, at 0x80, stay.
    e->SetFormImage(nullptr, 4, 2, 4, 0x00200000u, 0xFFFFFFFFu, pixels.data());
    EXPECT_EQ(points.size(), 7u);
    e->SetFormImage(nullptr, 4, 2, 3, 0, 0xFFFFFFFFu, pixels.data());
    EXPECT_EQ(points.size(), 0u); // three bytes never make four
    const D3DXVECTOR3 one(1, 2, 3);
    e->SetFormPointsArray(1, &one, 2.0f, nullptr);
    // Unlike three bytes a pixel, which empty the list, five leave the earlier point in place: (1,
    // 2, 3) scaled by 2, so z is 6.
    e->SetFormImage(nullptr, 1, 1, 5, 0, 0xFFFFFFFFu, pixels.data());
    ASSERT_EQ(points.size(), 1u); // refused: nothing changed
    EXPECT_EQ(points[0].z, 6.0f);
    D3DXMATRIX shift;
    flume::D3DXMatrixTranslation(&shift, 10, 0, 0);
    // A one-pixel image puts its point at 0, so the matrix alone decides x: 0 + 10 = 10.
    e->SetFormImage(&shift, 1, 1, 4, 0, 0xFFFFFFFFu, pixels.data());
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].x, 10.0f);
}

// Three calls throw the particles away while their copies are alive: a restart with true, a new
// rate and a reset with true. Stepping between them fills the emitter again.
TEST_F(SimulationTest, DiscardingParticlesFreesTheirCopies)
{
    IEmitterGroup* g = nullptr;
    IEmitter* e = NewRunningEmitter(&g);
    IEmitter* child = g->AddEmitter();
    child->SetActive(false);
    e->SetSubEmitter(child);
    for (int i = 0; i < 10; ++i)
        Step(10);
    ASSERT_GT(Records(e), 0u);
    g->Start(1000, true);
    EXPECT_EQ(Records(e), 0u);
    for (int i = 0; i < 10; ++i)
        Step(10);
    e->SetValue(MDFAXIS_EMITTER_RATE, 50);
    EXPECT_EQ(Records(e), 0u);
    for (int i = 0; i < 10; ++i)
        Step(10);
    e->Reset(true);
    EXPECT_EQ(Records(e), 0u);
    ParticleData pd{};
    EXPECT_FALSE(e->GetFirstParticle(&pd));
}

TEST_F(SimulationTest, DeletingAnEmitterClearsLiveCopies)
{
    IEmitterGroup* g = nullptr;
    IEmitter* a = NewRunningEmitter(&g);
    IEmitter* b = g->AddEmitter();
    IEmitter* c = g->AddEmitter();
    b->SetActive(false);
    c->SetActive(false);
    a->SetSubEmitter(b);
    b->SetSubEmitter(c);
    for (int i = 0; i < 5; ++i)
        Step(10);
    ParticleData pd{};
    ASSERT_TRUE(a->GetFirstParticle(&pd));
    ASSERT_NE(pd.subEmitter, nullptr);
    // The copy of b points to c itself, not to a copy of it, so deleting c has to reach into live
    // particles. The steps after the deletion would otherwise use a freed emitter.
    EXPECT_EQ(pd.subEmitter->GetSubEmitter(), c);
    ASSERT_TRUE(g->DeleteEmitter(c));
    EXPECT_EQ(pd.subEmitter->GetSubEmitter(), nullptr);
    for (int i = 0; i < 5; ++i)
        Step(10);
}

TEST_F(SimulationTest, SubEmitterCyclesStopAtTheDepthCap)
{
    IEmitterGroup* g = nullptr;
    IEmitter* a = NewRunningEmitter(&g);
    IEmitter* b = g->AddEmitter();
    for (IEmitter* e : {a, b}) {
        // A low rate and a short life, because each level multiplies the particles: 6 a second for
        // 0.4 s is about 2.4 alive per emitter.
        e->SetValue(MDFAXIS_EMITTER_RATE, 6);
        e->SetValue(MDFAXIS_EMITTER_LIFEMIN, 400);
        e->SetValue(MDFAXIS_EMITTER_LIFEMAX, 400);
    }
    b->SetActive(false);
    a->SetSubEmitter(b);
    b->SetSubEmitter(a); // a cycle made through the interface
    for (int i = 0; i < 300; ++i)
        Step(16);
    int depth = 0;
    // Follows one chain of copies downwards, taking at each level the last particle that has one.
    // The emitter a itself counts as depth 1.
    for (IEmitter* e = a; e; ++depth) {
        ParticleData pd{};
        IEmitter* next = nullptr;
        for (bool ok = e->GetFirstParticle(&pd); ok; ok = e->GetNextParticle(&pd))
            if (pd.subEmitter)
                next = pd.subEmitter;
        e = next;
    }
    EXPECT_GE(depth, 2);
    EXPECT_LE(depth, flume::kMaxSubEmitterDepth);

    // A file whose emitter names itself loads without the link and runs.
    GroupSpec spec;
    spec.emitters.push_back(EmitterSpec());
    // Index 0 is the emitter's own place in the file.
    spec.emitters[0].subEmitter = 0;
    WriteFile("self.bin", BuildFile(spec));
    ASSERT_NE(Flume_AddEmitterGroup(PathOf("self.bin").c_str(), nullptr, true), nullptr);
    // The loaded group goes by its file name without the extension.
    IEmitterGroup* copy = Flume_DuplicateEmitterGroup("self");
    EXPECT_EQ(copy->GetEmitter(0)->GetSubEmitter(), nullptr);
    for (int i = 0; i < 50; ++i)
        Step(16);
    EXPECT_GT(copy->GetTotalParticleCount(), 0);
}

// 625 steps of 16 ms make ten seconds. Finished groups are collected after every step, which must
// not take a group that is still emitting.
TEST_F(SimulationTest, TenSecondLoopWithSubEmitters)
{
    IEmitterGroup* tpl = Flume_CreateEmitterGroup("loop");
    IEmitter* main = tpl->AddEmitter("main");
    IEmitter* trail = tpl->AddEmitter("trail");
    main->SetValue(MDFAXIS_EMITTER_RATE, 40);
    main->SetValue(MDFAXIS_EMITTER_LIFEMIN, 300);
    main->SetValue(MDFAXIS_EMITTER_LIFEMAX, 900);
    main->SetValue(MDFAXIS_EMITTER_ANGLEMAX, 3.0f);
    main->AddParticleModifier(MDFAXIS_PARTICLE_AGE, MDFAXIS_PARTICLE_ALPHA, MODFML_DECREASE);
    main->AddParticleModifier(MDFAXIS_PARTICLE_DISTANCE, MDFAXIS_PARTICLE_ATTRACT, MODFML_CONST);
    trail->SetValue(MDFAXIS_EMITTER_RATE, 30);
    trail->AddEmitterModifier(MDFAXIS_EMITTER_SIZEMAX, MODFML_DECREASE);
    trail->AddParticleModifier(MDFAXIS_PARTICLE_AGE, MDFAXIS_PARTICLE_VORTEX, MODFML_CONST);
    main->SetSubEmitter(trail);
    IEmitterGroup* run = Flume_DuplicateEmitterGroup("loop");
    const uint32_t id = run->GetID();
    int peak = 0;
    for (int i = 0; i < 625; ++i) {
        Step(16);
        Flume_DelFinishedEmitterGroups();
        peak = std::max(peak, run->GetTotalParticleCount());
    }
    EXPECT_TRUE(run->IsExist(id));
    EXPECT_GT(peak, 10);
    // After this only the living particles remain. A main particle lasts at most 900 ms and its
    // trail another 1000, well within the 200 steps or 3.2 s allowed.
    run->Stop();
    for (int i = 0; i < 200 && run->IsExist(id); ++i) {
        Step(16);
        Flume_DelFinishedEmitterGroups();
    }
    EXPECT_FALSE(run->IsExist(id)); // freed once its particles died
}

} // namespace
} // namespace flume_test
