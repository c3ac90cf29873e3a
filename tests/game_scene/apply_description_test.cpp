/*
 * Checks how a scene description becomes live objects: which children are made, in what order they
 * are loaded, where the values land and which factory a type key finds. The tests build the
 * descriptions by hand and apply them to an object placed under the scene root. Probe objects
 * write to one shared journal, which the ApplyTest fixture clears before each test, so the load
 * order can be compared as a plain list of texts.
 */
#include "basic/source/property_values.h"
#include "game_scene/source/controller.h"
#include "game_scene/source/scene_description.h"

#include "scene_test_util.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> gJournal;

// Factories are registered as plain functions and can carry no state of their own, which is why
// the journal is a global.
cSceneObject* CreateProbe(cNameId name, cSceneObject* parent)
{
    return new cProbeObject(name.GetString().c_str(), parent, &gJournal);
}

const cNameId& ProbeType()
{
    static const cNameId id("test_probe");
    return id;
}

cSceneDescription Record(const char* type, const char* name)
{
    cSceneDescription d;
    d.type = cNameId(type);
    d.name = cNameId(name);
    return d;
}

// The probe type is registered on the scene before each test; without it the "test_probe" records
// would be skipped like an unknown type.
struct ApplyTest : SceneTest {
    void SetUp() override
    {
        SceneTest::SetUp();
        mScene->RegisterFactory(ProbeType(), &CreateProbe);
        gJournal.clear();
    }
};

} // namespace

TEST_F(ApplyTest, UnknownTypeSkipsItsSubtreeAndLaterSiblingsAreMade)
{
    cSceneDescription root = Record("test_probe", "top");
    cSceneDescription unknown = Record("no_such_type", "lost");
    // The child has a known type, so its absence from the journal shows that the whole subtree is
    // dropped with its parent.
    unknown.children.push_back(Record("test_probe", "lost_child"));
    cSceneDescription first = Record("test_probe", "first");
    first.children.push_back(Record("test_probe", "inner"));
    root.children = {first, unknown, Record("test_probe", "after")};

    auto* top = new cProbeObject("top", SceneTest::mRoot, &gJournal);
    top->ApplyDescription(root);
    // Loading runs from the leaves up: inner before first, both siblings in description order, and
    // top itself last, once its children are in place.
    EXPECT_EQ(gJournal, (std::vector<std::string>{"inner:load", "first:load", "after:load", "top:load"}));
    ASSERT_EQ(top->GetChildList().GetCount(), 2u);
    EXPECT_NE(top->FindByPath("first\\inner"), nullptr);
    EXPECT_EQ(top->FindChild("lost"), nullptr);
    EXPECT_NE(top->FindChild("after"), nullptr);
}

TEST_F(ApplyTest, ValuesLandOnTheObject)
{
    cSceneDescription root;
    cSceneDescription child = Record("object", "child");
    child.marker = cNameId("mark");
    child.flags = 4; // hidden
    child.matrix.Translation({7, 8, 9});
    child.color = {0.5f, 0.5f, 0.5f, 1};
    // Values arrive as text and the property converts them: "4" here is read back below as the
    // integer sort 4.
    child.properties = {{cNameId("sort"), "4"}, {cNameId("caption"), "Hello"}};
    child.references = {{cNameId("not_a_property"), cNameId("r"), cNameId("i")},
                        {cNameId("effect"), cNameId("sparks"), cNameId("burst")}};
    root.children = {child};

    auto* top = new cSceneObject(cNameId("top"), SceneTest::mRoot);
    top->ApplyDescription(root);
    cSceneObject* made = top->FindChild("child");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetMarker(), cNameId("mark"));
    EXPECT_FALSE(made->IsVisible());
    // The object starts out hidden, with no visibility change left pending.
    EXPECT_FALSE(made->GetFlags() & cSceneObject::kVisibilityChanged);
    EXPECT_FALSE(made->GetFlags() & cSceneObject::kEffectivelyVisible);
    EXPECT_EQ(made->GetSort(), 4);
    EXPECT_EQ(made->GetProperties().GetString("caption"), "Hello");
    // Nothing moves or tints top, so the child's own matrix and colour come out unchanged as its
    // world values.
    EXPECT_EQ(made->GetTransform().GetWorldMatrix().GetTranslation(), cVector3(7, 8, 9));
    EXPECT_EQ(made->GetTransform().GetWorldColor(), (cColor{0.5f, 0.5f, 0.5f, 1}));
    // A reference to a property the object lacks goes nowhere.
    EXPECT_FALSE(made->GetProperties().Find("not_a_property"));
    // The "effect" reference reads back as its pair after the description
    // is gone.
    root = cSceneDescription();
    EXPECT_EQ(made->GetProperties().GetString("effect"), "sparks.burst");
}

TEST_F(ApplyTest, DurationsAndLoopsReachControllersThatExist)
{
    // Only the two setters under test record their arguments; the rest are the empty bodies the
    // interface demands.
    struct cCounting final : cController {
        cNameId GetClip() const override { return cNameId(); }
        bool TestFlags(uint32_t) const override { return false; }
        float GetTime() const override { return 0; }
        float GetClipDuration(cNameId) const override { return 0; }
        float GetDuration() const override { return 0; }
        void SetDuration(cNameId clip, float seconds) override { durations.push_back({clip, seconds}); }
        void SetLoop(cNameId clip, bool loop) override { loops.push_back({clip, loop}); }
        void SetTime(float) override {}
        void SetPosition(float) override {}
        void SetReverse(bool) override {}
        void Play(cNameId) override {}
        void Resume() override {}
        void Stop() override {}
        void Update(float) override {}
        std::vector<cSceneDuration> durations;
        std::vector<cSceneLoop> loops;
    } controller;
    auto* top = new cSceneObject(cNameId("top"), SceneTest::mRoot);
    // The controller has to be attached before the description is applied, because durations and
    // loops are handed to the controllers present at that moment.
    top->GetControllers().Add(&controller);
    cSceneDescription d;
    d.durations = {{cNameId("appear"), 2.5f}};
    d.loops = {{cNameId("appear"), true}};
    top->ApplyDescription(d);
    EXPECT_EQ(controller.durations, (std::vector<cSceneDuration>{{cNameId("appear"), 2.5f}}));
    EXPECT_EQ(controller.loops, (std::vector<cSceneLoop>{{cNameId("appear"), true}}));
    // The controller lives on this function's stack while top stays in the scene, so it must be
    // detached before the function returns.
    top->GetControllers().Remove(&controller);
}

TEST_F(SceneTest, LaterFactoryUnderTheSameKeyWins)
{
    const cNameId key("test_replaced_type");
    auto first = [](cNameId name, cSceneObject* parent) -> cSceneObject* { return new cSceneObject(name, parent); };
    auto third = [](cNameId name, cSceneObject* parent) -> cSceneObject* {
        auto* object = new cSceneObject(name, parent);
        object->SetSort(3, false);
        return object;
    };
    mScene->RegisterFactory(key, first);
    // Registering the same factory twice is allowed and changes nothing.
    mScene->RegisterFactory(key, first);
    mScene->RegisterFactory(key, third);
    // The cast turns the lambda into the function pointer that the scene stores, which makes the
    // two comparable.
    EXPECT_EQ(mScene->FindFactory(key), static_cast<SceneObjectFactory>(third));
    EXPECT_EQ(mScene->FindFactory(cNameId("test_never_registered")), nullptr);
    // The base object type is found although this test never registers it.
    EXPECT_NE(mScene->FindFactory(GetObjectTypeKey()), nullptr);
}
