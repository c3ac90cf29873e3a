/*
 * Exercises the tree of scene objects: the update walk, the input pass, flags, delete events,
 * world colours and matrices, child lookups and string properties. Probe objects write
 * "name:event" lines into the fixture's journal, and a test compares the whole journal, so a
 * missing call, an extra one and a wrong order all fail. Objects made with new belong to their
 * parent, which deletes them; those left under mRoot are deleted by the fixture's teardown.
 * Objects on the stack have no parent and take their children with them at the end of the test.
 */
#include "game_scene/source/scene_object.h"

#include "scene_test_util.h"

#include <gtest/gtest.h>

using Strings = std::vector<std::string>;

TEST_F(SceneTest, UpdateDeletesFlaggedChildAndUpdatesTheOthersInOrder)
{
    // The probe notes itself before it calls the base Update, which walks the children; that is
    // why the parent comes first in the journal.
    auto* parent = new cProbeObject("parent", mRoot, &mJournal);
    new cProbeObject("a", parent, &mJournal);
    auto* b = new cProbeObject("b", parent, &mJournal);
    new cProbeObject("c", parent, &mJournal);
    // Marking only sets the request. The parent's next Update deletes b without updating it, which
    // takes the child count from 3 to 2.
    b->MarkForDelete();
    parent->Update(0.1f);
    EXPECT_EQ(mJournal, (Strings{"parent:update", "a:update", "c:update"}));
    EXPECT_EQ(parent->GetChildList().GetCount(), 2u);
    EXPECT_EQ(parent->FindChild("b"), nullptr);
}

TEST_F(SceneTest, ChildAddedDuringUpdateStopsTheWalk)
{
    // A plain object, not a probe, so that the journal holds the children's entries alone.
    auto* parent = new cSceneObject(cNameId("parent"), mRoot);
    auto* a = new cProbeObject("a", parent, &mJournal);
    new cProbeObject("b", parent, &mJournal);
    // Runs inside a's own Update, while the parent is still walking its child list. The added
    // child changes that list, so the walk ends and b misses this update.
    a->onUpdate = [&] { new cProbeObject("late", parent, &mJournal); };
    parent->Update(0.1f);
    EXPECT_EQ(mJournal, (Strings{"a:update"}));
    mJournal.clear();
    // With the callback left in place, a would add another child and cut the second walk short as
    // well. Now the walk reaches all three, with the new child last.
    a->onUpdate = nullptr;
    parent->Update(0.1f);
    EXPECT_EQ(mJournal, (Strings{"a:update", "b:update", "late:update"}));
}

TEST_F(SceneTest, InvisibleChildIsNeitherUpdatedNorOfferedInput)
{
    auto* parent = new cProbeObject("parent", mRoot, &mJournal);
    auto* hidden = new cProbeObject("hidden", parent, &mJournal);
    // A hidden child is passed over in both walks; it does not even get BeforeInput, unlike an
    // object outside a capture.
    hidden->SetVisible(false);
    parent->Update(0.1f);
    parent->DispatchInput(true);
    EXPECT_EQ(mJournal, (Strings{"parent:update", "parent:before", "parent:input"}));
}

TEST_F(SceneTest, VisibilityFlags)
{
    cSceneObject object(cNameId("o"), nullptr);
    EXPECT_EQ(object.GetFlags(), 0xfu);
    // The object is visible already, so this is no change and must not raise kVisibilityChanged.
    object.SetVisible(true);
    EXPECT_EQ(object.GetFlags() & cSceneObject::kVisibilityChanged, 0u);
    object.SetVisible(false);
    // Masking with both bits checks two things at once: kVisible is gone and kVisibilityChanged is
    // set.
    EXPECT_EQ(object.GetFlags() & (cSceneObject::kVisible | cSceneObject::kVisibilityChanged),
              uint32_t(cSceneObject::kVisibilityChanged));
    // Update clears the change bit even with a zero time step and on a hidden object.
    object.Update(0.0f);
    EXPECT_EQ(object.GetFlags() & cSceneObject::kVisibilityChanged, 0u);
    object.SetVisible(true);
    EXPECT_TRUE(object.HasFlags(cSceneObject::kVisible | cSceneObject::kVisibilityChanged));

    // Effective flags follow the parent, the children's matrices still do.
    // An object without parent is always effectively visible and enabled.
    cSceneObject top(cNameId("top"), nullptr);
    // Hidden on purpose: the effective flags checked below must stay set although the object's own
    // kVisible is clear.
    top.SetVisible(false);
    auto* parent = new cSceneObject(cNameId("p"), &top);
    auto* child = new cSceneObject(cNameId("c"), parent);
    parent->SetVisible(false);
    parent->SetEnabled(false);
    cMatrix moved;
    moved.Translation({5, 0, 0});
    parent->GetTransform().SetLocalMatrix(moved);
    // One call on the top reaches the grandchild. Nobody hid or disabled the child itself, so its
    // cleared effective flags can only come from its parent.
    top.UpdateWorldState(false, false);
    EXPECT_TRUE(top.HasFlags(cSceneObject::kEffectivelyVisible | cSceneObject::kEffectivelyEnabled));
    EXPECT_FALSE(parent->GetFlags() & cSceneObject::kEffectivelyVisible);
    EXPECT_FALSE(child->GetFlags() & cSceneObject::kEffectivelyVisible);
    EXPECT_FALSE(child->GetFlags() & cSceneObject::kEffectivelyEnabled);
    EXPECT_EQ(child->GetTransform().GetWorldMatrix().GetTranslation(), cVector3(5, 0, 0));
}

TEST_F(SceneTest, InputPassStopsAtTheFirstChildThatHandles)
{
    auto* parent = new cProbeObject("parent", mRoot, &mJournal);
    auto* a = new cProbeObject("a", parent, &mJournal);
    new cProbeObject("b", a, &mJournal);
    new cProbeObject("c", parent, &mJournal);
    // Makes a's ProcessInput return true. That ends the pass before a's own child b and before the
    // sibling c, and the true travels up to the caller.
    a->handles = true;
    EXPECT_TRUE(parent->DispatchInput(true));
    EXPECT_EQ(mJournal, (Strings{"parent:before", "parent:input", "a:before", "a:input"}));
}

TEST_F(SceneTest, UnderCaptureOthersRunBeforeInputOnly)
{
    auto* outside = new cProbeObject("outside", mRoot, &mJournal);
    auto* modal = new cProbeObject("modal", mRoot, &mJournal);
    new cProbeObject("inner", modal, &mJournal);
    auto* disabled = new cProbeObject("disabled", mRoot, &mJournal);
    disabled->SetEnabled(false);
    // While modal holds the capture, its subtree gets both calls and the visible, enabled object
    // outside gets BeforeInput only. The disabled one gets neither.
    modal->SetInputCapture(true);
    EXPECT_TRUE(modal->HasFlags(cSceneObject::kCapturing));
    // Drops whatever was noted while the scene was being set up, so that only the dispatch counts.
    mJournal.clear();
    EXPECT_FALSE(mScene->DispatchInput());
    const Strings expected{"outside:before", "modal:before", "modal:input", "inner:before", "inner:input"};
    EXPECT_EQ(mJournal, expected);
    (void)outside;
}

TEST_F(SceneTest, ChangeOfTheChildListDuringInputCountsAsHandled)
{
    // Moves itself within the very list its parent is walking, and notes no "input" because it
    // replaces the probe's ProcessInput.
    struct cMover : cProbeObject {
        using cProbeObject::cProbeObject;
        bool ProcessInput() override
        {
            GetParent()->GetChildList().MoveChild(this, false);
            // Reports the input as not handled, so the true expected from DispatchInput below can
            // only stem from the changed list. The object "later" gets no call in that pass.
            return false;
        }
    };
    auto* parent = new cProbeObject("parent", mRoot, &mJournal);
    new cMover("mover", parent, &mJournal);
    new cProbeObject("later", parent, &mJournal);
    EXPECT_TRUE(parent->DispatchInput(true));
    EXPECT_EQ(mJournal, (Strings{"parent:before", "parent:input", "mover:before"}));
}

TEST_F(SceneTest, OnDeleteFiresOnceBeforeTheChildrenLastChildFirst)
{
    Strings order;
    // The handlers keep a reference to order, so the objects must be deleted before the test body
    // ends; left to the teardown, they would write into a dead vector.
    auto note = [&](const char* what) { return MakeHandler([&order, what](cSceneObject*) { order.push_back(what); }); };
    auto* parent = new cSceneObject(cNameId("parent"), mRoot);
    auto* first = new cSceneObject(cNameId("first"), parent);
    auto* second = new cSceneObject(cNameId("second"), parent);
    // A name holds one handler per object: the next line replaces this one, and "replaced" never
    // shows up in the order.
    parent->SetEventHandler(kNameOnDelete, note("replaced"));
    parent->SetEventHandler(kNameOnDelete, note("parent"));
    first->SetEventHandler(kNameOnDelete, note("first"));
    second->SetEventHandler(kNameOnDelete, note("second"));
    auto* cleared = new cSceneObject(cNameId("cleared"), parent);
    cleared->SetEventHandler(kNameOnDelete, note("cleared"));
    // An empty functor takes the handler away, so this child is deleted without a note.
    cleared->SetEventHandler(kNameOnDelete, cFunctorRef());
    // A child's handler still sees its parent whole.
    second->SetEventHandler(kNameOnDelete, MakeHandler([&](cSceneObject* object) {
                                order.push_back("second sees " + object->GetParent()->GetName().GetString());
                            }));
    // The parent's handler fires first, then the children go from last to first: "cleared"
    // silently, then "second", then "first".
    delete parent;
    EXPECT_EQ(order, (Strings{"parent", "second sees parent", "first"}));
}

TEST_F(SceneTest, FireEventInvokesTheNamedHandler)
{
    cSceneObject object(cNameId("o"), nullptr);
    int calls = 0;
    cSceneObject* seen = nullptr;
    object.SetEventHandler(kNameOnClick, MakeHandler([&](cSceneObject* o) { ++calls, seen = o; }));
    object.FireEvent(kNameOnClick);
    // An event without a handler is ignored, which keeps calls at 1.
    object.FireEvent(cNameId("unknown_event"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, &object);
}

TEST_F(SceneTest, WorldColourIsTheComponentWiseMinimum)
{
    cSceneObject parent(cNameId("p"), nullptr);
    auto* child = new cSceneObject(cNameId("c"), &parent);
    parent.GetTransform().SetLocalColor({1, 0.5f, 1, 1});
    child->GetTransform().SetLocalColor({0.5f, 1, 1, 0.8f});
    parent.UpdateWorldState(false, false);
    // Red is min(1, 0.5), green min(0.5, 1), blue min(1, 1) and alpha min(1, 0.8).
    EXPECT_EQ(child->GetTransform().GetWorldColor(), (cColor{0.5f, 0.5f, 1, 0.8f}));
    // Only the parent changes: the child recomputes through the flag.
    parent.GetTransform().SetLocalColor({0.25f, 1, 1, 1});
    // Green rises from 0.5 back to 1, so the result comes from the two local colours and not from
    // the child's previous world colour.
    parent.UpdateWorldState(false, false);
    EXPECT_EQ(child->GetTransform().GetWorldColor(), (cColor{0.25f, 1, 1, 0.8f}));
}

TEST_F(SceneTest, SetWorldMatrixUnderATranslatedParentRoundTrips)
{
    cSceneObject parent(cNameId("p"), nullptr);
    auto* child = new cSceneObject(cNameId("c"), &parent);
    cMatrix shift;
    shift.Translation({10, 0, 0});
    parent.GetTransform().SetLocalMatrix(shift);
    // Brings the parent's world matrix up to its shift of 10 before the child's local matrix is
    // worked out against it.
    parent.UpdateWorldState(false, false);

    cMatrix m = MatrixRotationZ(0.5f);
    m.SetTranslation({3, 4, 5});
    child->GetTransform().SetWorldMatrix(m);
    const cMatrix& local = child->GetTransform().GetLocalMatrix();
    // The translation sits in the fourth row. World x 3 under a parent at 10 gives local x 3 - 10
    // = -7, while y stays 4.
    EXPECT_NEAR(local(3, 0), -7.0f, 1e-5f);
    EXPECT_NEAR(local(3, 1), 4.0f, 1e-5f);
    // Builds the world matrix anew from that local one; it must come back to m within rounding.
    parent.UpdateWorldState(false, false);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(child->GetTransform().GetWorldMatrix()(r, c), m(r, c), 1e-5f);
}

TEST_F(SceneTest, ChildListOperations)
{
    cSceneObject parent(cNameId("p"), nullptr);
    cSceneObject other(cNameId("other"), nullptr);
    auto* a = new cSceneObject(cNameId("a"), &parent);
    auto* b = new cSceneObject(cNameId("b"), &parent);
    auto* c = new cSceneObject(cNameId("c"), &parent);
    // Setting the parent an object already has neither adds it twice nor moves it to the end.
    a->SetParent(&parent);
    EXPECT_EQ(parent.GetChildList().GetChildren(), (std::vector<cSceneObject*>{a, b, c}));
    // True moves the child to the front: a, b, c becomes c, a, b.
    parent.GetChildList().MoveChild(c, true);
    // An object that is not in the list leaves the list as it was.
    parent.GetChildList().MoveChild(&other, true);
    EXPECT_EQ(parent.GetChildList().GetChildren(), (std::vector<cSceneObject*>{c, a, b}));
    // A new parent changes the child list and the link between the transforms together, and marks
    // the local matrix as changed so that the world state is worked out again.
    a->SetParent(&other);
    EXPECT_EQ(other.GetChildList().GetChildren(), (std::vector<cSceneObject*>{a}));
    EXPECT_EQ(a->GetTransform().GetParentNode(), &other.GetTransform());
    EXPECT_EQ(a->GetTransform().GetDirty() & cTransformNode::kLocalChanged, uint32_t(cTransformNode::kLocalChanged));

    auto* deep = new cSceneObject(cNameId("deep"), new cSceneObject(cNameId("mid"), b));
    deep->SetMarker(cNameId("target"));
    // The path starts at the children, without the name of the object searched from, and a missing
    // step anywhere gives null.
    EXPECT_EQ(parent.FindByPath("b\\mid\\deep"), deep);
    EXPECT_EQ(parent.FindByPath("b"), b);
    EXPECT_EQ(parent.FindByPath("b\\nothing\\deep"), nullptr);
    // Unlike FindChild, the marker search goes down the tree: deep lies three levels below.
    EXPECT_EQ(parent.FindByMarker("target"), deep);
    // The child list's text forms intern the text first.
    const cChildList& children = parent.GetChildList();
    EXPECT_EQ(children.FindChild(std::string("b")), b);
    EXPECT_EQ(children.FindChild(std::string("mid")), nullptr) << "direct children only";
    EXPECT_EQ(children.FindByMarker(std::string("target")), deep);
    EXPECT_EQ(children.FindByMarker(std::string("nothing")), nullptr);
}

TEST_F(SceneTest, CollectNumberedStopsAtTheFirstGap)
{
    cSceneObject parent(cNameId("p"), nullptr);
    for (const char* name : {"slot1", "slot2", "slot4", "slot0"})
        new cSceneObject(cNameId(name), &parent);
    std::vector<cSceneObject*> found;
    // Counts up from 1 and finds slot1 and slot2; slot3 is missing, so slot4 is not reached.
    // Started at 0 below, it finds slot0, slot1 and slot2, although slot0 was added last.
    parent.GetChildList().CollectNumbered(found, "slot", 1);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->GetName().GetString(), "slot1");
    EXPECT_EQ(found[1]->GetName().GetString(), "slot2");
    found.clear();
    parent.GetChildList().CollectNumbered(found, "slot", 0);
    EXPECT_EQ(found.size(), 3u);
}

TEST_F(SceneTest, PropertiesOfTheObject)
{
    cSceneObject object(cNameId("o"), nullptr);
    // A registered name passes its text on to the object, here as the sort number 12. A name
    // nobody registered is just stored, as the last check shows.
    object.GetProperties().SetString("sort", "12");
    EXPECT_EQ(object.GetSort(), 12);
    object.GetProperties().SetString("render_top", "true");
    EXPECT_TRUE(object.HasFlags(cSceneObject::kRenderTop));
    EXPECT_EQ(object.GetProperties().GetString("render_top"), "false"); // setter only
    object.GetProperties().SetString("unregistered", "kept");
    EXPECT_EQ(object.GetProperties().GetString("unregistered"), "kept");
}
