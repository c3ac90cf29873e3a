/*
 * Checks emitter groups through the public interface: their clock and end, transforms, user data,
 * emitter list and copies. Time stands still unless a test calls Advance, so the limits can be
 * tested to the millisecond. IsFinish answers straight from the clock, while deletion of finished
 * groups and the dropping of foreign sub-emitters are checked after Flume_Update. Groups that a
 * test leaves behind are there until the fixture's Flume_Release.
 */
#include "tests/flume/flume_fixture.h"

#include "flume/source/library.h"

#include <cmath>

namespace flume_test {
namespace {

using EmitterGroupTest = FlumeTest;

// If the pause counted, the clock would read 600 + 5000 + 1 = 5601 at the first deletion and the
// group would already be gone. Pause and UnPause are each called twice because a repeat must not
// shift the clock again.
TEST_F(EmitterGroupTest, PauseShiftsTheGroupClockByThePausedSpan)
{
    IEmitterGroup* g = Flume_CreateEmitterGroup(nullptr);
    g->SetLoop(false); // timeline 1000 from now
    Advance(600);
    Flume_Update();
    g->Pause();
    g->Pause(); // a second pause changes nothing
    Advance(5000);
    Flume_Update(); // paused: not stepped
    g->UnPause();
    g->UnPause();
    Advance(1);
    Flume_Update(); // group clock 601
    Flume_DelFinishedEmitterGroups();
    EXPECT_TRUE(Flume_TestInterface(g));
    Advance(400);
    Flume_Update(); // group clock 1001
    Flume_DelFinishedEmitterGroups();
    // The pointer is only looked up here; after the deletion it must not be used to call the
    // group.
    EXPECT_FALSE(Flume_TestInterface(g));
}

TEST_F(EmitterGroupTest, StopAndIsFinish)
{
    IEmitterGroup* g = Flume_CreateEmitterGroup("g");
    EXPECT_TRUE(g->IsLoop());
    Advance(5000);
    EXPECT_FALSE(g->IsFinish()); // looping groups never finish
    // Turning the loop off restarts the clock: the 5000 ms already passed do not count. The end is
    // strict, so 1000 ms of a 1000 ms timeline is not finished and 1001 is.
    g->SetLoop(false);
    Advance(1000);
    EXPECT_FALSE(g->IsFinish());
    Advance(1);
    EXPECT_TRUE(g->IsFinish());
    // A new length restarts the clock too, otherwise the 1001 ms already passed would be more than
    // 300 and the group would stay finished.
    g->SetTimeLineLen(300);
    EXPECT_FALSE(g->IsFinish());
    g->SetLoop(true);
    // Stop has to end a looping group at once, with no time passing, so it clears the loop as
    // well.
    g->Stop();
    EXPECT_FALSE(g->IsLoop());
    EXPECT_TRUE(g->IsFinish());
    g->Start(200, false);
    EXPECT_EQ(g->GetTimeLineLen(), 200);
    EXPECT_FALSE(g->IsFinish());
}

TEST_F(EmitterGroupTest, SpinAngleFollowsRotationAboutY)
{
    // The cases include both signs and angles beyond 90 degrees, where an arcsine alone would fold
    // back: 170 would come out as 10.
    struct Case {
        float degrees;
    } cases[] = {{30}, {-30}, {0}, {170}, {-120}};
    for (const Case& c : cases) {
        IEmitterGroup* g = Flume_CreateEmitterGroup(nullptr);
        D3DXMATRIX m;
        flume::D3DXMatrixRotationY(&m, c.degrees * 3.14159265f / 180.0f);
        m.m[3][0] = 40; // translation does not matter
        g->SetTransform(&m);
        Advance(10);
        Flume_Update();
        // The angle is not read through the interface but from the object behind it, which GroupOf
        // reaches; it is kept in radians.
        EXPECT_NEAR(flume::GroupOf(g)->spinAngle * 180.0f / 3.14159265f, c.degrees, 1e-3) << c.degrees;
        Flume_DeleteEmitterGroup(g);
    }
}

TEST_F(EmitterGroupTest, TransformSetters)
{
    IEmitterGroup* g = Flume_CreateEmitterGroup("g");
    const D3DXVECTOR3 pos(1, 2, 3);
    g->SetTransform(&pos);
    D3DXVECTOR3 got;
    g->GetPosition(&got);
    EXPECT_EQ(got.x, 1);
    EXPECT_EQ(got.z, 3);

    // Direction +X with no spin: Y turns onto X.
    const D3DXVECTOR3 dir(5, 0, 0);
    // The direction has length 5, yet the Y row comes out as the unit vector (1, 0, 0), so it is
    // normalised. The position ends up in row 3.
    g->SetTransform(&pos, &dir, 0.0f);
    D3DXMATRIX m;
    g->GetTransform(&m);
    EXPECT_NEAR(m.m[1][0], 1.0f, 1e-6);
    EXPECT_NEAR(m.m[1][1], 0.0f, 1e-6);
    EXPECT_EQ(m.m[3][1], 2.0f);
}

TEST_F(EmitterGroupTest, UserDataWithNoBytesHasSizeZero)
{
    IEmitterGroup* g = Flume_CreateEmitterGroup("g");
    const char data[] = "abc";
    g->SetUserData(data, 3);
    EXPECT_EQ(g->GetUserDataSize(), 3);
    char out[3] = {};
    g->GetUserData(out);
    // The three bytes were stored without a terminator, so the string needs the explicit length.
    EXPECT_EQ(std::string(out, 3), "abc");
    // A null pointer counts as no data whatever size comes with it, and the three bytes stored
    // before are dropped.
    g->SetUserData(nullptr, 5);
    EXPECT_EQ(g->GetUserDataSize(), 0);
    g->SetUserData(data, 0);
    EXPECT_EQ(g->GetUserDataSize(), 0);
    IEmitter* e = g->AddEmitter();
    e->SetUserData(data, 0);
    EXPECT_EQ(e->GetUserDataSize(), 0);
}

TEST_F(EmitterGroupTest, EmitterListLookupMoveAndDelete)
{
    IEmitterGroup* g = Flume_CreateEmitterGroup("g");
    IEmitter* a = g->AddEmitter("a");
    IEmitter* b = g->AddEmitter("B");
    IEmitter* c = g->AddEmitter("c");
    EXPECT_EQ(g->GetEmitter(3), nullptr);
    EXPECT_EQ(g->GetEmitter(-1), nullptr);
    // The lookup by name ignores case: the emitter was added as "B".
    EXPECT_EQ(g->GetEmitter("b"), b);
    // The order goes from a, B, c to a, c, B. The next two moves hit the ends and change nothing,
    // and moving a down gives c, a, B.
    g->MoveEmitterUp("c");
    EXPECT_EQ(g->GetEmitter(1), c);
    g->MoveEmitterUp(a);   // already first
    g->MoveEmitterDown(b); // already last
    g->MoveEmitterDown(a);
    EXPECT_EQ(g->GetEmitter(0), c);
    EXPECT_EQ(g->GetEmitter(1), a);

    IEmitterGroup* other = Flume_CreateEmitterGroup("other");
    IEmitter* foreign = other->AddEmitter();
    // A group refuses to delete an emitter that belongs to another group, and a null one, by
    // returning false.
    EXPECT_FALSE(g->DeleteEmitter(foreign));
    EXPECT_FALSE(g->DeleteEmitter(nullptr));
    EXPECT_TRUE(g->DeleteEmitter(a));
    EXPECT_EQ(g->GetEmitterCount(), 2);
}

TEST_F(EmitterGroupTest, DeletingAnEmitterClearsEveryReferenceToIt)
{
    IEmitterGroup* g = Flume_CreateEmitterGroup("g");
    IEmitter* a = g->AddEmitter();
    IEmitter* b = g->AddEmitter();
    a->SetSubEmitter(b);
    IEmitterGroup* other = Flume_CreateEmitterGroup("other");
    IEmitter* o = other->AddEmitter();
    // A reference across groups is accepted when it is set, so deleting b has to search the other
    // groups too or o would keep a dangling pointer.
    o->SetSubEmitter(b);
    ASSERT_TRUE(g->DeleteEmitter(b));
    EXPECT_EQ(a->GetSubEmitter(), nullptr);
    EXPECT_EQ(o->GetSubEmitter(), nullptr);
}

TEST_F(EmitterGroupTest, CopiesRemapSubEmittersByIndex)
{
    IEmitterGroup* g = Flume_CreateEmitterGroup("g");
    IEmitter* a = g->AddEmitter("a");
    IEmitter* b = g->AddEmitter("b");
    IEmitter* c = g->AddEmitter("c");
    // The chain by index is 0 to 2 to 1, so one link points forward and one back: the remapping
    // must work for an emitter whose target is copied later.
    a->SetSubEmitter(c);
    c->SetSubEmitter(b);
    const char data[] = "xy";
    g->SetUserData(data, 2);
    g->SetScale(2.0f);

    IEmitterGroup* copy = Flume_DuplicateEmitterGroup(g);
    ASSERT_EQ(copy->GetEmitterCount(), 3);
    // The copy's links must lead to its own emitters, not to those of the source group.
    EXPECT_EQ(copy->GetEmitter(0)->GetSubEmitter(), copy->GetEmitter(2));
    EXPECT_EQ(copy->GetEmitter(2)->GetSubEmitter(), copy->GetEmitter(1));
    EXPECT_EQ(copy->GetEmitter(1)->GetSubEmitter(), nullptr);
    EXPECT_STREQ(copy->GetEmitter(0)->GetName(), ""); // names are not copied
    EXPECT_EQ(copy->GetUserDataSize(), 2);
    EXPECT_EQ(copy->GetScale(), 2.0f);

    // CopyEmitter within the group keeps the same sub-emitter.
    IEmitter* d = g->CopyEmitter(a);
    EXPECT_EQ(d->GetSubEmitter(), c);
    EXPECT_EQ(g->CopyEmitter(nullptr), nullptr);
    // From another group the reference is foreign and the first step drops it.
    IEmitter* e = copy->CopyEmitter(a);
    // CopyEmitter takes the pointer as it is, so e refers to an emitter of g until the step
    // compares it with its own group. The remapped links of the duplicate survive the same step.
    EXPECT_EQ(e->GetSubEmitter(), c);
    Advance(5);
    Flume_Update();
    EXPECT_EQ(e->GetSubEmitter(), nullptr);
    EXPECT_EQ(copy->GetEmitter(0)->GetSubEmitter(), copy->GetEmitter(2));
}

TEST_F(EmitterGroupTest, ReleaseEmptiesButKeepsTheGroup)
{
    IEmitterGroup* g = Flume_CreateEmitterGroup("keep");
    g->AddEmitter();
    const D3DXVECTOR3 pos(4, 5, 6);
    g->SetTransform(&pos);
    // Release resets the transform and removes the emitters, but the group stays registered under
    // its name and g remains usable.
    g->Release();
    EXPECT_EQ(g->GetEmitterCount(), 0);
    D3DXVECTOR3 got;
    g->GetPosition(&got);
    EXPECT_EQ(got.x, 0);
    EXPECT_STREQ(g->GetName(), "keep");
}

} // namespace
} // namespace flume_test
