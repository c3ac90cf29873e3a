/*
 * Drives a scene object's motion controller through play, update, stop, jump and loop, and reads
 * the result back from the object's transform. The fixture builds one object with a small key
 * track; a test plays a clip by name, advances time with Update and compares clip time, flags and
 * pose. Tests that need another track swap the controller through Use. The last two tests leave
 * motion aside and use recording controllers to check how a controller list keeps its entries and
 * passes commands and queries down an object tree.
 */
#include "game_scene/source/controller_list.h"
#include "game_scene/source/motion_controller.h"
#include "game_scene/source/scene_object.h"

#include "scene_test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

const float kKeys[3] = {0, 1, 2};
// The x of a move is ten times its key time, so a pose can be read back as a key time: x 15 means
// key time 1.5.
const cVector3 kMoves[3] = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}};
const cVector4 kColors[3] = {{1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 0.5f}, {0, 0, 0, 0}};
const cVector4 kTurns[3] = {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}};

// Both tracks and key times are handed over as arrays with separate counts, so a test can turn a
// track off by setting its count to 0 and leaving the array in place.
cMotionData Track()
{
    cMotionData m;
    m.keyTimes = kKeys;
    m.keyCount = 3;
    m.translations = kMoves;
    m.translationCount = 3;
    // The numbers after the name are start key time, end key time and duration in seconds. "back"
    // runs from key time 2 to 0 over 4 seconds, so it plays backwards at half speed; "still" spans
    // keys but lasts no time.
    m.clips = {{cNameId("walk"), 0, 2, 2, 0}, {cNameId("back"), 2, 0, 4, 0}, {cNameId("still"), 0, 2, 0, 0}};
    return m;
}

// Row 3 of the local matrix holds the translation, so (3, 0) is its x.
float X(cSceneObject& object)
{
    return object.GetTransform().GetLocalMatrix()(3, 0);
}

struct MotionTest : SceneTest {
    void SetUp() override
    {
        SceneTest::SetUp();
        object = std::make_unique<cSceneObject>(cNameId("mover"), nullptr);
        Use(Track());
    }
    // Gives the object a new controller over the data. The motion pointer is read again
    // afterwards, because the one from before belongs to the controller that was replaced.
    void Use(const cMotionData& data)
    {
        object->SetMotionController(std::make_unique<cMotionController>(&object->GetTransform(), data, nullptr));
        motion = object->GetMotion();
    }
    std::unique_ptr<cSceneObject> object;
    // Borrowed from object, which owns the controller; valid until the next controller is set.
    cMotionController* motion = nullptr;
};

} // namespace

TEST_F(MotionTest, LoopingClipWrapsAround)
{
    motion->SetLoop(cNameId("walk"), true);
    object->PlayAnimation(cNameId("walk"));
    EXPECT_TRUE(motion->TestFlags(cController::kLoop | cController::kPlaying));
    // Ten steps of 0.5 make 5 seconds; in a 2 second loop that is two full rounds and 1 second,
    // hence x 10.
    for (int i = 0; i < 10; ++i)
        object->Update(0.5f);
    EXPECT_NEAR(motion->GetTime(), 1.0f, 1e-5f);
    EXPECT_NEAR(X(*object), 10.0f, 1e-4f);
    EXPECT_TRUE(object->GetTransform().GetDirty() & cTransformNode::kWorldDirty);
    // Playing the looping clip again does not restart it.
    object->PlayAnimation(cNameId("walk"));
    EXPECT_NEAR(motion->GetTime(), 1.0f, 1e-5f);
}

TEST_F(MotionTest, ClipWithoutLoopStopsAtItsEnd)
{
    object->PlayAnimation(cNameId("walk"));
    EXPECT_TRUE(IsObjectAnimationPlaying(object.get(), "walk"));
    object->Update(1.5f);
    EXPECT_NEAR(X(*object), 15.0f, 1e-4f);
    // 1.5 + 1.5 would be 3 seconds, past the clip's 2. The time is held at exactly the duration,
    // which is why the next check compares without a tolerance.
    object->Update(1.5f);
    EXPECT_EQ(motion->GetTime(), 2.0f);
    EXPECT_FALSE(motion->TestFlags(cController::kPlaying));
    EXPECT_FALSE(IsObjectAnimationPlaying(object.get(), "walk"));
    // A clip that ran out is no longer playing but stays selected, so the two queries differ here.
    EXPECT_TRUE(IsObjectAnimationCurrent(object.get(), "walk"));
    EXPECT_NEAR(X(*object), 20.0f, 1e-4f);
    // Play of a stopped clip restarts it.
    object->PlayAnimation(cNameId("walk"));
    EXPECT_EQ(motion->GetTime(), 0.0f);
    EXPECT_NEAR(X(*object), 0.0f, 1e-4f);
}

TEST_F(MotionTest, ClipWithEndBeforeStartPlaysBackwards)
{
    object->PlayAnimation(cNameId("back"));
    EXPECT_TRUE(motion->TestFlags(cController::kReverse | cController::kPlaying));
    // A reversed clip starts at its full duration and counts down to 0. Time 4 maps to key time 2,
    // which gives x 20.
    EXPECT_EQ(motion->GetTime(), 4.0f);
    EXPECT_NEAR(X(*object), 20.0f, 1e-4f);
    object->Update(1.0f);
    // After 1 second the time is 3 of 4, key time 1.5, so x is 15.
    EXPECT_NEAR(X(*object), 15.0f, 1e-4f);
    // Elapsed time counts in the direction of play: 4 - 3 = 1, although the clip's own time went
    // down.
    EXPECT_NEAR(motion->GetClipElapsed(cNameId("back")), 1.0f, 1e-5f);
    object->Update(5.0f);
    EXPECT_EQ(motion->GetTime(), 0.0f);
    EXPECT_FALSE(motion->TestFlags(cController::kPlaying));
    EXPECT_NEAR(X(*object), 0.0f, 1e-4f);
}

TEST_F(MotionTest, SetPositionShowsThePoseAndKeepsThePlayingState)
{
    object->GetControllers().SetDuration(cNameId("walk"), 4.0f);
    object->PlayAnimation(cNameId("walk"));
    object->GetControllers().Stop(cNameId("walk"));
    // The position is a fraction of the duration in force: 0.5 of the 4 seconds set above is time
    // 2, and that shows key time 1, x 10.
    object->GetControllers().SetPosition(cNameId("walk"), 0.5f);
    EXPECT_EQ(motion->GetTime(), 2.0f);
    EXPECT_NEAR(X(*object), 10.0f, 1e-4f);
    EXPECT_FALSE(motion->TestFlags(cController::kPlaying));
    object->GetControllers().Resume(cNameId("walk"));
    EXPECT_TRUE(motion->TestFlags(cController::kPlaying));
}

// A clip whose end lies between two keys: a jump to a fraction shows what
// playing to that time shows, and the pose holds past the clip's last key.
TEST_F(MotionTest, AClipEndingBetweenKeysShowsOnePoseForAJumpAndForPlay)
{
    // Static, as in the file's shared tracks, so the arrays outlive the controller that is given
    // them.
    static const float keys[4] = {0.0f, 0.2f, 0.3f, 1.1f};
    static const cVector4 colors[4] = {{1, 1, 1, 0}, {1, 1, 1, 0}, {1, 1, 1, 1}, {1, 1, 1, 1}};
    cMotionData m;
    m.keyTimes = keys;
    m.keyCount = 4;
    m.colors = colors;
    m.colorCount = 4;
    // The clip ends at 1, between the keys at 0.3 and 1.1. Alpha rises from 0 to 1 between 0.2 and
    // 0.3, so 0.25 must give 0.5.
    m.clips = {{cNameId("fill"), 0, 1, 1, 0}};
    Use(m);
    const struct {
        float fraction, alpha;
    } cases[] = {{0.0f, 0.0f}, {0.1f, 0.0f}, {0.2f, 0.0f}, {0.25f, 0.5f}, {0.3f, 1.0f}, {0.6f, 1.0f}, {1.0f, 1.0f}};
    for (const auto& c : cases) {
        object->PlayAnimation(cNameId("fill"));
        // Stopped before the jump, so the pose comes from SetPosition and not from playing.
        object->GetControllers().Stop(cNameId("fill"));
        object->GetControllers().SetPosition(cNameId("fill"), c.fraction);
        EXPECT_NEAR(object->GetTransform().GetLocalColor().a, c.alpha, 1e-4f) << "jump to " << c.fraction;
        object->PlayAnimation(cNameId("fill"));
        // The clip lasts 1 second, so the same number serves as a fraction above and as seconds
        // here.
        motion->Update(c.fraction);
        EXPECT_NEAR(object->GetTransform().GetLocalColor().a, c.alpha, 1e-4f) << "played to " << c.fraction;
    }
}

TEST_F(MotionTest, DurationsAndLoopsStoredForALaterPlay)
{
    motion->SetDuration(cNameId("back"), 8.0f);
    EXPECT_EQ(motion->GetClipDuration(cNameId("back")), 8.0f);
    // 0 means that no duration was stored for the clip, not that the clip has no length: playing
    // "walk" below still uses its own 2 seconds.
    EXPECT_EQ(motion->GetClipDuration(cNameId("walk")), 0.0f);
    object->PlayAnimation(cNameId("walk"));
    EXPECT_EQ(motion->GetDuration(), 2.0f);
    object->PlayAnimation(cNameId("back"));
    // The 8 stored before "back" was selected wins over the 4 in the clip data.
    EXPECT_EQ(motion->GetDuration(), 8.0f);
    // An unknown clip keeps the selection and the state.
    object->PlayAnimation(cNameId("unknown_clip"));
    EXPECT_EQ(motion->GetClip(), cNameId("back"));
    EXPECT_TRUE(motion->TestFlags(cController::kPlaying));
    EXPECT_FALSE(motion->SelectClip(kNameDefault));
}

TEST_F(MotionTest, ClipOfNoLengthHasTimeZero)
{
    // With no duration there is nothing to wrap by, so a looping clip keeps time 0 and goes on
    // playing, while without the loop the next update ends it.
    motion->SetLoop(cNameId("still"), true);
    object->PlayAnimation(cNameId("still"));
    object->Update(0.7f);
    EXPECT_EQ(motion->GetTime(), 0.0f);
    EXPECT_TRUE(motion->TestFlags(cController::kPlaying));
    EXPECT_NEAR(X(*object), 20.0f, 1e-4f); // the last key
    motion->SetTime(3.0f);
    EXPECT_EQ(motion->GetTime(), 0.0f);

    motion->SetLoop(cNameId("still"), false);
    object->Update(0.7f);
    EXPECT_EQ(motion->GetTime(), 0.0f);
    EXPECT_FALSE(motion->TestFlags(cController::kPlaying));
}

TEST_F(MotionTest, MotionWithoutKeysOnlyStoresTheTime)
{
    cMotionData empty = Track();
    // The translations stay set; no keys is enough to keep the controller from writing a pose, so
    // the matrix placed below must survive play, update and a time jump.
    empty.keyCount = 0;
    Use(empty);
    cMatrix before;
    before.Translation({1, 2, 3});
    object->GetTransform().SetLocalMatrix(before);
    object->PlayAnimation(cNameId("walk"));
    object->Update(1.0f);
    motion->SetTime(1.5f);
    EXPECT_EQ(motion->GetTime(), 1.5f);
    EXPECT_EQ(object->GetTransform().GetLocalMatrix(), before);
}

TEST_F(MotionTest, ColourTrackOnlyLeavesTheMatrix)
{
    cMotionData tint = Track();
    // Without translations or rotations the controller has no reason to write the matrix; at 1
    // second the colour is exactly the middle key.
    tint.translationCount = 0;
    tint.colors = kColors;
    tint.colorCount = 3;
    Use(tint);
    cMatrix before;
    before.Translation({1, 2, 3});
    object->GetTransform().SetLocalMatrix(before);
    object->PlayAnimation(cNameId("walk"));
    object->Update(1.0f);
    EXPECT_EQ(object->GetTransform().GetLocalMatrix(), before);
    EXPECT_EQ(object->GetTransform().GetLocalColor(), (cColor{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(object->GetTransform().GetDirty() & cTransformNode::kColorDirty);
}

TEST_F(MotionTest, RotationTrackWithoutTranslationMovesToTheOrigin)
{
    // Placed before Use, so the scale is already in the transform when the new controller is
    // built.
    cMatrix placed = MatrixScaling(2, 2, 2);
    placed.SetTranslation({5, 6, 7});
    object->GetTransform().SetLocalMatrix(placed);
    cMotionData turn = Track();
    turn.translationCount = 0;
    turn.rotations = kTurns;
    turn.rotationCount = 3;
    Use(turn);
    object->PlayAnimation(cNameId("walk"));
    const cMatrix& local = object->GetTransform().GetLocalMatrix();
    // Once a rotation track drives the matrix, a missing translation counts as zero and 5, 6, 7 is
    // lost. The turns are identity, so the diagonal shows the scale alone.
    EXPECT_EQ(local.GetTranslation(), cVector3(0, 0, 0));
    EXPECT_NEAR(local(0, 0), 2.0f, 1e-5f); // the base scale stays
}

TEST_F(MotionTest, MotionPropertyNamingNothingPlaysNothing)
{
    object->GetProperties().SetString("motion", "missing_model.walk");
    // Asked from the object again, since setting the property replaces the controller the
    // fixture's motion pointer was read from. The count of 1 below shows it was replaced and not
    // added to.
    ASSERT_NE(object->GetMotion(), nullptr);
    EXPECT_FALSE(object->GetMotion()->HasMotion());
    EXPECT_EQ(object->GetControllers().GetCount(), 1u);
    object->PlayAnimation(cNameId("walk"));
    EXPECT_EQ(object->GetMotion()->GetClip(), cNameId());
    object->GetMotion()->SetTime(1.25f);
    EXPECT_EQ(object->GetMotion()->GetTime(), 1.25f);
}

TEST_F(SceneTest, ControllerListAddAndRemove)
{
    cSceneObject object(cNameId("o"), nullptr);
    cRecordingController a, b, c;
    cControllerList& list = object.GetControllers();
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    // Adding a controller that is already listed changes nothing.
    list.Add(&b);
    ASSERT_EQ(list.GetCount(), 3u);
    list.Remove(&a);
    ASSERT_EQ(list.GetCount(), 2u);
    // Removing moves the last entry into the gap, so a, b, c becomes c, b. Code that walks the
    // list cannot rely on the order of adding.
    EXPECT_EQ(list.Get(0), &c);
    EXPECT_EQ(list.Get(1), &b);
    object.Update(0.1f);
    EXPECT_EQ(a.updates, 0);
    EXPECT_EQ(b.updates + c.updates, 2);
    // The default name stands for "no controller has a clip"; one controller with a clip is enough
    // to change the answer.
    EXPECT_EQ(list.GetCurrentClip(), kNameDefault);
    b.clip = cNameId("idle");
    EXPECT_EQ(list.GetCurrentClip(), cNameId("idle"));
}

TEST_F(SceneTest, QueriesSkipInvisibleChildrenWhileCommandsReachThem)
{
    cSceneObject parent(cNameId("p"), nullptr);
    auto* hidden = new cSceneObject(cNameId("hidden"), &parent);
    auto* grandchild = new cSceneObject(cNameId("grandchild"), hidden);
    // The grandchild stays visible itself, but it is out of reach of the queries because its
    // parent is hidden.
    hidden->SetVisible(false);
    cRecordingController inHidden("walk"), inGrandchild("walk");
    inHidden.state = cController::kPlaying;
    inGrandchild.state = cController::kPlaying;
    hidden->GetControllers().Add(&inHidden);
    grandchild->GetControllers().Add(&inGrandchild);
    inHidden.duration = 3;

    EXPECT_FALSE(IsObjectAnimationPlaying(&parent, "walk"));
    EXPECT_FALSE(parent.GetControllers().IsAnyPlaying());
    EXPECT_FALSE(parent.GetControllers().IsCurrent(cNameId("walk")));
    // The longest duration is the exception among the queries: it does count hidden children.
    EXPECT_EQ(parent.GetControllers().GetMaxDuration(), 3.0f);

    StopObjectAnimation(&parent, "walk");
    EXPECT_FALSE(inHidden.TestFlags(cController::kPlaying));
    EXPECT_FALSE(inGrandchild.TestFlags(cController::kPlaying));
    parent.PlayAnimation(cNameId("run"));
    EXPECT_EQ(inGrandchild.clip, cNameId("run"));
    hidden->SetVisible(true);
    EXPECT_TRUE(IsObjectAnimationPlaying(&parent, "run"));
    // The controllers are locals declared after parent and are destroyed before it, so they leave
    // the lists first.
    hidden->GetControllers().Remove(&inHidden);
    grandchild->GetControllers().Remove(&inGrandchild);
}
