/*
 * Checks how modifiers turn one value of an emitter or particle into another: diagram lookup and
 * editing, refused axes, default limits, the colour diagram and the pull of attract and vortex.
 * The editing tests read their results straight back through the interface. The others build a
 * OneParticle, add modifiers, move the test clock by 10 ms and call Flume_Update once, since the
 * effect shows only after an update. They then compare the emitter's record or the particle with
 * numbers worked out by hand.
 */
#include "tests/flume/flume_fixture.h"

#include "flume/source/records.h"

#include <cmath>

namespace flume_test {
namespace {

using ModifierTest = FlumeTest;

TEST_F(ModifierTest, DiagramLookup)
{
    IEmitter* e = Flume_CreateEmitterGroup("g")->AddEmitter();
    IModifier* m = e->AddParticleModifier(MDFAXIS_PARTICLE_AGE, MDFAXIS_PARTICLE_ALPHA, MODFML_DIAGRAM);
    EXPECT_EQ(m->GetDgmValue(-3.0f), 1.0f); // one point: its y everywhere
    EXPECT_EQ(m->GetDgmValue(9.0f), 1.0f);
    m->SetLeftValue(1.0f);
    m->AddPoint(1.0f, 5.0f);
    // Between two points the value is interpolated: 0.5 lies halfway from (0, 1) to (1, 5), so y
    // is 1 + 0.5 * 4 = 3. Below the first point, past the last one and for NaN, the last point's y
    // is given.
    struct Case {
        float x, y;
    } cases[] = {{0.5f, 3.0f}, {1.0f, 5.0f}, {7.0f, 5.0f}, {-0.5f, 5.0f}, {0.0f, 1.0f}, {NAN, 5.0f}};
    for (const Case& c : cases)
        EXPECT_EQ(m->GetDgmValue(c.x), c.y) << c.x;
}

// The type of the argument picks the overload: a signed number is an index and GetDiagramPoint
// answers with an id, an unsigned one is an id and it answers with an index.
TEST_F(ModifierTest, AddPointOrderYMaxAndDeletes)
{
    IEmitter* e = Flume_CreateEmitterGroup("g")->AddEmitter();
    IModifier* m = e->AddParticleModifier(MDFAXIS_PARTICLE_AGE, MDFAXIS_PARTICLE_ALPHA, MODFML_DIAGRAM);
    m->AddPoint(1.0f, 0.5f);
    m->AddPoint(0.5f, 0.2f);
    const unsigned id = m->AddPoint(0.5f, 9.0f);
    DiagramPoint p{};
    EXPECT_EQ(m->GetDiagramPoint(2, &p), id); // after the existing 0.5
    EXPECT_EQ(p.y, 9.0f);
    float lo, hi;
    // Adding a point above the Y maximum raises the maximum to that point's y.
    m->GetAxisYlimit(&lo, &hi);
    EXPECT_EQ(hi, 9.0f);
    // x = -1 sorts before the starting point at 0. The order is now -1, 0, 0.5, 0.5, 1, so the
    // point called id moves from index 2 to 3.
    const unsigned left = m->AddPoint(-1.0f, 0.0f);
    EXPECT_EQ(m->GetDiagramPoint(0, &p), left);
    const int count = m->GetDiagramPointCount();
    // None of these four calls removes anything: the first point is kept whether named by index or
    // by id, 12345 is no point's id, and count is one past the last index.
    m->DeleteDiagramPoint(0);
    m->DeleteDiagramPoint(left);
    m->DeleteDiagramPoint(12345u);
    m->DeleteDiagramPoint(count);
    EXPECT_EQ(m->GetDiagramPointCount(), count);
    EXPECT_EQ(m->GetDiagramPoint(id, &p), 3);
    // An unknown id gives -1, because 0 is a valid index; an index out of range gives the id 0.
    EXPECT_EQ(m->GetDiagramPoint(777u, &p), -1);
    EXPECT_EQ(m->GetDiagramPoint(99, &p), 0u);
    m->DeleteDiagramPoint(id);
    EXPECT_EQ(m->GetDiagramPointCount(), count - 1);
}

TEST_F(ModifierTest, AddRefusesInputAxesAndSetsDefaults)
{
    IEmitter* e = Flume_CreateEmitterGroup("g")->AddEmitter();
    // Refusal is a null pointer. Being a valid output does not make an axis a valid input: size is
    // refused as X here but accepted as Y for the speed modifier below.
    EXPECT_EQ(e->AddParticleModifier(MDFAXIS_PARTICLE_SIZE, MDFAXIS_PARTICLE_ALPHA, MODFML_CONST), nullptr);
    EXPECT_EQ(e->AddParticleModifier(MDFAXIS_PARTICLE_SPIN, MDFAXIS_PARTICLE_ALPHA, MODFML_CONST), nullptr);
    EXPECT_EQ(e->AddParticleModifier(MDFAXIS_PARTICLE_ATTRACT, MDFAXIS_PARTICLE_ALPHA, MODFML_CONST), nullptr);
    EXPECT_EQ(e->AddParticleModifier(static_cast<MDFAXIS_PARTICLE>(55), MDFAXIS_PARTICLE_ALPHA, MODFML_CONST), nullptr);
    EXPECT_EQ(e->AddEmitterModifier(MDFAXIS_EMITTER_TIME, MODFML_CONST), nullptr);
    EXPECT_EQ(e->AddEmitterModifier(nullptr), nullptr);

    IModifier* speed = e->AddParticleModifier(MDFAXIS_PARTICLE_SPEED, MDFAXIS_PARTICLE_SIZE, MODFML_DIAGRAM);
    float lo, hi;
    speed->GetAxisXlimit(&lo, &hi);
    EXPECT_FLOAT_EQ(hi, 0.1f);
    IModifier* vortex = e->AddParticleModifier(MDFAXIS_PARTICLE_AGE, MDFAXIS_PARTICLE_VORTEX, MODFML_CONST);
    EXPECT_EQ(vortex->GetModForm(), MODFORM_LINE);
    const D3DXVECTOR3 pt(1, 1, 1);
    vortex->SetFormPoint(&pt); // a vortex keeps its line
    EXPECT_EQ(vortex->GetModForm(), MODFORM_LINE);
    IModifier* rate = e->AddEmitterModifier(MDFAXIS_EMITTER_RATE, MODFML_CONST);
    rate->GetAxisYlimit(&lo, &hi);
    EXPECT_EQ(hi, 100.0f);
    // The starting value follows the axis: 100 for the rate, where an alpha diagram starts at 1.
    EXPECT_EQ(rate->GetDgmValue(0.0f), 100.0f);
    EXPECT_EQ(rate->GetType(), MODTYPE_EMITTER);
}

// One emitter, one particle at the origin leaving along +Y.
struct OneParticle {
    IEmitterGroup* group;
    IEmitter* e;
    // An angle of 0 takes away the random spread and a maximum of 1 keeps further births out, so
    // the particle's path can be predicted. It is born at the first update, not here.
    explicit OneParticle(const char* name = nullptr)
    {
        group = Flume_CreateEmitterGroup(name);
        group->SetTimeLineLen(100000);
        e = group->AddEmitter();
        e->SetValue(MDFAXIS_EMITTER_ANGLEMAX, 0.0f);
        e->SetMaxParticles(1);
    }
    // Call this after an update: before the first birth at() throws, where [] would read past the
    // end of the vector.
    flume::ParticleRecord& Particle() { return flume::RecordOf(e)->particles.at(0); }
};

TEST_F(ModifierTest, EmitterModifierWithEqualLimitsDividesByXMax)
{
    OneParticle one;
    IModifier* m = one.e->AddEmitterModifier(MDFAXIS_EMITTER_SIZEMAX, MODFML_INCREASE);
    // Equal limits leave a span of 0, which cannot divide, so the X maximum does: (3 - 2) / 2 =
    // 0.5, and the increasing form gives 0 + 0.5 * 10 = 5.
    m->SetAxisXlimit(2.0f, 2.0f);
    m->SetAxisYlimit(0.0f, 10.0f);
    m->SetAxisX(MDFAXIS_EMITTER_SPEEDMIN); // read a value we can set
    one.e->SetValue(MDFAXIS_EMITTER_SPEEDMIN, 3.0f);
    Advance(10);
    Flume_Update();
    EXPECT_FLOAT_EQ(flume::RecordOf(one.e)->currentValues[MDFAXIS_EMITTER_SIZEMAX], 5.0f);
}

TEST_F(ModifierTest, AttractAndVortexOneStep)
{
    {
        OneParticle one;
        IModifier* m = one.e->AddParticleModifier(MDFAXIS_PARTICLE_AGE, MDFAXIS_PARTICLE_ATTRACT, MODFML_CONST);
        const D3DXVECTOR3 target(1, 0, 0);
        m->SetFormPoint(&target);
        Advance(10);
        Flume_Update();
        // direction = norm((0,1,0) + (1,0,0) * (1 / 100) * 10), moved 0.001 per ms
        D3DXVECTOR3 d(0.1f, 1.0f, 0.0f);
        flume::D3DXVec3Normalize(&d, &d);
        const auto& p = one.Particle();
        EXPECT_NEAR(p.direction.x, d.x, 1e-6);
        // The direction is turned before the particle moves, so even the first step runs along d:
        // 0.001 * 10 ms = 0.01 units.
        EXPECT_NEAR(p.localPosition.x, d.x * 0.01f, 1e-7);
        EXPECT_NEAR(p.localPosition.y, d.y * 0.01f, 1e-7);
        Flume_DeleteEmitterGroup(one.group);
    }
    {
        OneParticle one;
        const D3DXVECTOR3 start(1, 0, 0);
        // The particle starts off the Y axis because on the axis there would be no offset to turn.
        one.e->SetFormPointsArray(1, &start, 1.0f, nullptr);
        one.e->AddParticleModifier(MDFAXIS_PARTICLE_AGE, MDFAXIS_PARTICLE_VORTEX, MODFML_CONST);
        Advance(10);
        Flume_Update();
        // The offset to the Y axis is (-1, 0, 0); ten degrees about Y turn it.
        const float a = 10 * 0.0174533f;
        // The start (1, 0, 0) plus the turned offset (-cos a, 0, sin a) is about (0.015, 0,
        // 0.174), then brought to length 1. It is added with the same weight of 0.1 as the
        // attraction above.
        D3DXVECTOR3 c(1 - std::cos(a), 0, std::sin(a));
        flume::D3DXVec3Normalize(&c, &c);
        D3DXVECTOR3 d(c.x * 0.1f, 1 + c.y * 0.1f, c.z * 0.1f);
        flume::D3DXVec3Normalize(&d, &d);
        const auto& p = one.Particle();
        EXPECT_NEAR(p.direction.x, d.x, 1e-5);
        EXPECT_NEAR(p.direction.y, d.y, 1e-5);
        EXPECT_NEAR(p.direction.z, d.z, 1e-5);
        EXPECT_EQ(p.direction.w, 0.0f);
    }
}

TEST_F(ModifierTest, SizeDiagramAndAxesOutsideTheEnumeration)
{
    OneParticle one;
    IModifier* size = one.e->AddParticleModifier(MDFAXIS_PARTICLE_AGE, MDFAXIS_PARTICLE_SIZE, MODFML_CONST);
    size->SetAxisYlimit(0, 3);
    IModifier* bad = one.e->AddParticleModifier(MDFAXIS_PARTICLE_AGE, MDFAXIS_PARTICLE_ALPHA, MODFML_CONST);
    bad->SetAxisY(4000); // skipped when applied
    IModifier* badX = one.e->AddParticleModifier(MDFAXIS_PARTICLE_AGE, MDFAXIS_PARTICLE_ALPHA, MODFML_CONST);
    // A negative axis must not be used as an index into the values; alpha still has to come out as
    // 1.
    badX->SetAxisX(-7);
    Advance(10);
    Flume_Update();
    ParticleData pd{};
    ASSERT_TRUE(one.e->GetFirstParticle(&pd));
    EXPECT_FLOAT_EQ(pd.sizeX, 0.3f);
    EXPECT_FLOAT_EQ(pd.sizeY, 0.3f);
    EXPECT_EQ(pd.a, 1.0f);
}

TEST_F(ModifierTest, SingularLocalMatrixGivesIdentityFormMatrix)
{
    OneParticle one;
    // A zero matrix has no inverse. With the identity in its place the target stays at (1, 0, 0);
    // dividing by the zero determinant would spread infinities or NaN into the position.
    const D3DXMATRIX zero;
    one.e->SetLocalTransform(&zero);
    IModifier* m = one.e->AddParticleModifier(MDFAXIS_PARTICLE_AGE, MDFAXIS_PARTICLE_ATTRACT, MODFML_CONST);
    const D3DXVECTOR3 target(1, 0, 0);
    m->SetFormPoint(&target);
    Advance(10);
    Flume_Update();
    const auto& p = one.Particle();
    EXPECT_GT(p.direction.x, 0.0f); // pulled towards (1, 0, 0) as with no local matrix
    EXPECT_TRUE(std::isfinite(p.localPosition.x));
}

TEST_F(ModifierTest, ColourDiagram)
{
    IEmitter* e = Flume_CreateEmitterGroup("g")->AddEmitter();
    e->ColorAddPoint(1.0f, 1, 0, 0);
    // The diagram starts with white at 0. A quarter of the way to red, green and blue are 1 - 0.25
    // = 0.75. Outside the points the last colour is given, as in the value diagrams.
    struct Case {
        float t, r, g, b;
    } cases[] = {{0.25f, 1, 0.75f, 0.75f}, {1.0f, 1, 0, 0}, {3.0f, 1, 0, 0}, {-0.5f, 1, 0, 0}, {0.0f, 1, 1, 1}};
    for (const Case& c : cases) {
        float r, g, b;
        e->ColorGetDgmValue(c.t, &r, &g, &b);
        EXPECT_FLOAT_EQ(r, c.r) << c.t;
        EXPECT_FLOAT_EQ(g, c.g) << c.t;
        EXPECT_FLOAT_EQ(b, c.b) << c.t;
    }
    int id;
    float pos, r, g, b;
    e->ColorGetPoint(0, &id, &pos, &r, &g, &b);
    e->ColorSetPointPos(static_cast<unsigned>(id), 0.4f, 0, 0, 1);
    e->ColorDeletePoint(static_cast<unsigned>(id));
    e->ColorGetPoint(0, &id, &pos, &r, &g, &b);
    EXPECT_EQ(pos, 0.0f); // the left point keeps its place and stays
    EXPECT_EQ(b, 1.0f);
    // A new point may still go in front of the one that cannot be moved or deleted.
    const unsigned first = e->ColorAddPoint(-1.0f, 0, 0, 0);
    e->ColorGetPoint(0, &id, &pos, &r, &g, &b);
    EXPECT_EQ(static_cast<unsigned>(id), first);
    // A marker value: the indexes -1 and count must leave the outputs untouched.
    pos = 42;
    e->ColorGetPoint(-1, &id, &pos, &r, &g, &b);
    e->ColorGetPoint(e->ColorGetPointsCount(), &id, &pos, &r, &g, &b);
    EXPECT_EQ(pos, 42);
}

} // namespace
} // namespace flume_test
