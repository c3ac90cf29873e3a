/*
 * Checks single emitters: the state a new one starts with, the odd inputs of its accessors, the
 * recalculation of modifier ranges and the copying to another group. Each test builds its emitters
 * from an empty library, which makes even the ids predictable. Apart from the range test, where
 * the order of modifiers and calls decides the numbers, the checks read back what was set or what
 * the defaults are. No test here steps the library, so no particles come into play.
 */
#include "tests/flume/flume_fixture.h"

namespace flume_test {
namespace {

using EmitterTest = FlumeTest;

TEST_F(EmitterTest, NewEmitterDefaults)
{
    IEmitterGroup* g = Flume_CreateEmitterGroup("g"); // id 10
    IEmitter* e = g->AddEmitter();                    // colour point 11, emitter 12
    // Groups, colour points and emitters draw their ids from one counter. The emitter takes two,
    // its first colour point before itself, so the next group gets 13; creating anything in
    // between would shift the numbers.
    EXPECT_EQ(Flume_CreateEmitterGroup("next")->GetID(), 13u);

    struct Value {
        MDFAXIS_EMITTER axis;
        float value;
    } values[] = {
        {MDFAXIS_EMITTER_SPEEDMIN, 0.1f}, {MDFAXIS_EMITTER_SPEEDMAX, 0.1f}, {MDFAXIS_EMITTER_LIFEMIN, 1000},
        {MDFAXIS_EMITTER_LIFEMAX, 1000},  {MDFAXIS_EMITTER_ANGLEMIN, 0},    {MDFAXIS_EMITTER_ANGLEMAX, 0.6283185f},
        {MDFAXIS_EMITTER_SIZEMIN, 0.1f},  {MDFAXIS_EMITTER_SIZEMAX, 0.1f},  {MDFAXIS_EMITTER_MASSMIN, 100},
        {MDFAXIS_EMITTER_MASSMAX, 100},   {MDFAXIS_EMITTER_ROTATIONMIN, 0}, {MDFAXIS_EMITTER_SPINMAX, 0},
        {MDFAXIS_EMITTER_RATE, 100},      {MDFAXIS_EMITTER_TIME, 0}};
    for (const Value& v : values)
        EXPECT_EQ(e->GetValue(v.axis), v.value) << v.axis;
    EXPECT_FLOAT_EQ(e->GetMaxRadius(), 1.1f);
    int count = 0;
    const char** names = e->GetTexture(&count);
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(count, 1);
    EXPECT_STREQ(names[0], "testbill2");
    EXPECT_EQ(e->GetMaxParticles(), 1000);
    EXPECT_TRUE(e->IsActive());
    ASSERT_EQ(e->ColorGetPointsCount(), 1);
    int id = 0;
    float pos = -1, r = 0, gr = 0, b = 0;
    // A new emitter already owns one colour point, at position 0 and with components that add up
    // to 3, as full white does.
    e->ColorGetPoint(0, &id, &pos, &r, &gr, &b);
    EXPECT_EQ(id, 11);
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(r + gr + b, 3.0f);
    D3DXVECTOR3 cone;
    e->GetCone(&cone);
    EXPECT_EQ(cone.y, 1.0f);
    D3DXVECTOR4 p;
    e->GetLocalPosition(&p);
    EXPECT_EQ(p.w, 1.0f);
    EXPECT_EQ(e->GetSubEmitter(), nullptr);
}

TEST_F(EmitterTest, AccessorEdgeCases)
{
    IEmitterGroup* g = Flume_CreateEmitterGroup("g");
    IEmitter* e = g->AddEmitter();
    IEmitter* other = g->AddEmitter();
    e->SetSubEmitter(other);
    // An emitter that spawned itself would recurse, so the call is ignored and the earlier
    // sub-emitter stays set.
    e->SetSubEmitter(e); // itself: ignored
    EXPECT_EQ(e->GetSubEmitter(), other);
    e->DeleteSubEmitter();
    EXPECT_EQ(e->GetSubEmitter(), nullptr);

    e->AddFlag(EMITTERFLAGS_FOLLOW);
    // CheckFlag is true when at least one bit of the mask is set: here FOLLOW is on and ADDITIVE
    // is not.
    EXPECT_TRUE(e->CheckFlag(static_cast<EMITTERFLAGS>(EMITTERFLAGS_ADDITIVE | EMITTERFLAGS_FOLLOW)));
    EXPECT_FALSE(e->CheckFlag(EMITTERFLAGS_ADDITIVE));
    e->DelFlag(EMITTERFLAGS_FOLLOW);
    EXPECT_FALSE(e->CheckFlag(EMITTERFLAGS_FOLLOW));

    const D3DXVECTOR3 dir(0, 0, 5);
    // The cone direction is normalised when set: (0, 0, 5) reads back as (0, 0, 1).
    e->SetCone(&dir);
    D3DXVECTOR3 cone;
    e->GetCone(&cone);
    EXPECT_EQ(cone.z, 1.0f);
    EXPECT_EQ(cone.x, 0.0f);

    IModifier* m = e->AddParticleModifier(MDFAXIS_PARTICLE_AGE, MDFAXIS_PARTICLE_ALPHA, MODFML_DECREASE);
    ASSERT_NE(m, nullptr);
    e->DeleteParticleModifier(m);
    EXPECT_EQ(e->GetPartModifierCount(), 0);
    // An index past the end gives null, as here where the list has become empty.
    EXPECT_EQ(e->GetPartModifier(0), nullptr);

    e->SetName(std::string(300, 'n').c_str());
    // Names are cut to 254 characters, which with the terminator fill the 255-byte text field that
    // the fixture writes to effect files.
    EXPECT_EQ(std::string(e->GetName()).size(), 254u);
    e->SetTexture(0, nullptr);
    int count = 42;
    // With no textures the call returns null and leaves the count untouched, so a caller must test
    // the pointer or set the count beforehand.
    EXPECT_EQ(e->GetTexture(&count), nullptr);
    EXPECT_EQ(count, 42);
    e->SetMaxParticles(5);
    EXPECT_EQ(e->GetMaxParticles(), 5);
}

// The X range of a particle modifier follows from what feeds its axis: the emitter's own range for
// speed or size, multiplied by the Y range of an earlier modifier that writes to that axis. The
// order in which the modifiers are added is therefore part of the test.
TEST_F(EmitterTest, CorrectModifiersRecomputesRanges)
{
    IEmitterGroup* g = Flume_CreateEmitterGroup("g");
    IEmitter* e = g->AddEmitter();
    e->SetValue(MDFAXIS_EMITTER_SPEEDMIN, 2);
    e->SetValue(MDFAXIS_EMITTER_SPEEDMAX, 4);
    e->SetValue(MDFAXIS_EMITTER_SIZEMIN, 1);
    e->SetValue(MDFAXIS_EMITTER_SIZEMAX, 3);
    // 0: age -> speed, diagram with a point at y 6 (yMax becomes 6 with the flag)
    IModifier* ageToSpeed = e->AddParticleModifier(MDFAXIS_PARTICLE_AGE, MDFAXIS_PARTICLE_SPEED, MODFML_DIAGRAM);
    ageToSpeed->SetAxisYlimit(0.5f, 1.0f);
    ageToSpeed->AddPoint(0.5f, 6.0f);
    // Setting the limits again makes sure that the first pass starts from 0.5 to 1, whatever
    // adding a point at 6 did to them.
    ageToSpeed->SetAxisYlimit(0.5f, 1.0f);
    // 1: speed -> red: starts from the speed range, scaled by modifier 0's Y range
    IModifier* speedToRed = e->AddParticleModifier(MDFAXIS_PARTICLE_SPEED, MDFAXIS_PARTICLE_RED, MODFML_CONST);
    // 2: sizex -> alpha, from the size range
    IModifier* sizeToAlpha = e->AddParticleModifier(MDFAXIS_PARTICLE_SIZEX, MDFAXIS_PARTICLE_ALPHA, MODFML_CONST);
    // This range is wrong on purpose; the pass must replace it with the size range 1 to 3.
    sizeToAlpha->SetAxisXlimit(9, 9);
    // 3: red -> green: own range (0, 1) times modifier 1's Y range (0, 1)
    IModifier* redToGreen = e->AddParticleModifier(MDFAXIS_PARTICLE_RED, MDFAXIS_PARTICLE_GREEN, MODFML_CONST);
    // Red has no emitter range to start from, so what is set here is the starting value: 2 to 8
    // times the 0.5 to 2 of speedToRed gives 1 to 16.
    redToGreen->SetAxisXlimit(2, 8);
    speedToRed->SetAxisYlimit(0.5f, 2.0f);

    struct Expect {
        IModifier* m;
        float xMin, xMax, yMax;
    };
    // Without the flag the diagram's point at 6 is ignored. The speed range 2 to 4 times 0.5 to 1
    // gives speedToRed 1 to 4.
    e->CorrectModifiers(false);
    for (const Expect& x : {Expect{ageToSpeed, 0, 1, 1}, Expect{speedToRed, 1, 4, 2}, Expect{sizeToAlpha, 1, 3, 1},
                            Expect{redToGreen, 1, 16, 1}}) {
        float lo, hi, ylo, yhi;
        x.m->GetAxisXlimit(&lo, &hi);
        x.m->GetAxisYlimit(&ylo, &yhi);
        EXPECT_FLOAT_EQ(lo, x.xMin);
        EXPECT_FLOAT_EQ(hi, x.xMax);
        EXPECT_FLOAT_EQ(yhi, x.yMax);
    }
    // With the flag the Y maximum is first raised to the highest diagram point, 6, and the later
    // modifiers use the new value.
    e->CorrectModifiers(true);
    float lo, hi;
    ageToSpeed->GetAxisYlimit(&lo, &hi);
    EXPECT_FLOAT_EQ(hi, 6.0f);
    speedToRed->GetAxisXlimit(&lo, &hi);
    EXPECT_FLOAT_EQ(lo, 1.0f);  // 2 * 0.5
    EXPECT_FLOAT_EQ(hi, 24.0f); // 4 * 6
    redToGreen->GetAxisXlimit(&lo, &hi);
    // This axis has no fixed source, so each pass multiplies the last result: 1 to 16 becomes 0.5
    // to 32. Calling CorrectModifiers twice is not the same as calling it once.
    EXPECT_FLOAT_EQ(lo, 0.5f); // its own range multiplies again
    EXPECT_FLOAT_EQ(hi, 32.0f);
}

TEST_F(EmitterTest, CopyEmitterTakesParametersAndModifiers)
{
    IEmitterGroup* g = Flume_CreateEmitterGroup("g");
    IEmitter* src = g->AddEmitter("src");
    // The values set on the source differ from the defaults, so a copy that merely kept its own
    // defaults would fail.
    src->SetValue(MDFAXIS_EMITTER_LIFEMAX, 321);
    const char* tex[] = {"a", "b"};
    src->SetTexture(2, tex);
    src->ColorAddPoint(0.5f, 0, 1, 0);
    src->AddFlag(EMITTERFLAGS_ADDITIVE);
    IModifier* m = src->AddEmitterModifier(MDFAXIS_EMITTER_RATE, MODFML_CONST);
    m->SetActive(false);
    m->AddPoint(0.5f, 3);
    const char ud[] = "u";
    src->SetUserData(ud, 1);

    IEmitter* copy = Flume_CreateEmitterGroup("h")->CopyEmitter(src);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->GetName(), "");
    EXPECT_EQ(copy->GetValue(MDFAXIS_EMITTER_LIFEMAX), 321);
    int count = 0;
    const char** names = copy->GetTexture(&count);
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(names[1], "b");
    // Two points are the one every new emitter has plus the one added above, so the copy's own
    // first point must be replaced, not kept beside them.
    EXPECT_EQ(copy->ColorGetPointsCount(), 2);
    EXPECT_TRUE(copy->CheckFlag(EMITTERFLAGS_ADDITIVE));
    EXPECT_EQ(copy->GetUserDataSize(), 1);
    ASSERT_EQ(copy->GetEmitModifierCount(), 1);
    IModifier* cm = copy->GetEmitModifier(0);
    EXPECT_NE(cm, m);
    EXPECT_FALSE(cm->IsActive()); // the emitter copy keeps the active flag
    // A modifier also starts with one diagram point, hence two after a single AddPoint.
    EXPECT_EQ(cm->GetDiagramPointCount(), 2);
    DiagramPoint a{}, b{};
    m->GetDiagramPoint(1, &a);
    cm->GetDiagramPoint(1, &b);
    EXPECT_EQ(a.id, b.id); // point ids are kept
    ParticleData pd{};
    EXPECT_FALSE(copy->GetFirstParticle(&pd));
    // A modifier copied on its own is active.
    EXPECT_TRUE(copy->AddEmitterModifier(m)->IsActive());
}

} // namespace
} // namespace flume_test
