/*
 * Checks what happens to a scene object when a model, motion, effect or collision item is bound to
 * it by a string property. The items come from two XML texts that the fixture turns into resources
 * before each test, and a property names them as resource and item, as in scene_test_model.sheet.
 * Binding passes through the object's component and shows up in its controller list, its collision
 * data and what it adds to a render list. The tests read those places, also after a component has
 * been replaced by one of another kind.
 */
#include "game_scene/source/collision_shape_ref.h"
#include "game_scene/source/effect_component.h"
#include "game_scene/source/geometry.h"
#include "game_scene/source/model_component.h"
#include "game_scene/source/motion_controller.h"
#include "game_scene/source/particles.h"
#include "game_scene/source/text_component.h"
#include "game_scene/source/text_object.h"

#include "model_fixture.h"

#include <gtest/gtest.h>

namespace {

// The sheet's eight frames in four columns make two rows, and steps of 0.25 and 0.5 cover the
// whole texture. A wedge vertex is three position numbers followed by two texture coordinates. The
// wedge has legs of 10 and the hit triangle legs of 1, so a ray can strike one and miss the other.
constexpr const char* kModelXml = R"(<gscene>
	<item name="plain"><quad width="10" height="10"/></item>
	<item name="sheet">
		<quad width="64" height="32" u1="0.25" v1="0.5"/>
		<framesheet ustep="0.25" vstep="0.5" frames="8" columns="4"/>
		<clip name="run" start="0" end="7" duration="1"/>
	</item>
	<item name="wedge">
		<vertices>0 0 0 0 0  10 0 0 1 0  0 10 0 0 1</vertices>
		<indices>0 1 2</indices>
	</item>
	<motion name="slide">
		<keys>0 1</keys>
		<translation>0 0 0  4 2 0</translation>
		<clip name="go" start="0" end="1" duration="1"/>
	</motion>
	<collision name="hit" kind="indexed">
		<vertices>0 0 0  1 0 0  0 1 0</vertices>
		<indices>0 1 2</indices>
	</collision>
</gscene>)";

// The clip is called sparks but is started by the name in play, which is go. Minimum and maximum
// are equal for both emission and life, so neither varies between runs.
constexpr const char* kEffectsXml = R"(<particles>
	<effect name="sparks" play="go">
		<emitter>
			<layer samples="2" duration="1" life="0.5 0.5">
				<emission sample="0" min="4" max="4"/>
			</layer>
		</emitter>
	</effect>
</particles>)";

struct ComponentTest : SceneModelTest {
    void SetUp() override
    {
        SceneModelTest::SetUp();
        AddModel("scene_test_model", kModelXml);
        AddEffects("scene_test_effects", kEffectsXml);
    }
};

// Starts at z -1 and reaches z 1, crossing the plane of the shapes halfway. It passes inside the
// hit triangle, since 0.2 + 0.2 is less than 1.
const cRay kDown{{0.2f, 0.2f, -1}, {0, 0, 2}};

} // namespace

TEST_F(ComponentTest, BindingAnAnimatedModelAddsTheControllerPartOnce)
{
    cGeometry object(cNameId("g"), nullptr);
    cModelComponent* model = object.GetModelComponent();
    object.GetProperties().SetString("model", "scene_test_model.sheet");
    ASSERT_NE(model->GetPicture().GetItem(), nullptr);
    EXPECT_EQ(object.GetControllers().GetCount(), 1u);
    // Writing the same value again must not leave a second controller part in the list.
    object.GetProperties().SetString("model", "scene_test_model.sheet");
    EXPECT_EQ(object.GetControllers().GetCount(), 1u);

    object.PlayAnimation(cNameId("run"));
    EXPECT_TRUE(IsObjectAnimationPlaying(&object, "run"));
    StopObjectAnimation(&object, "run");
    EXPECT_FALSE(IsObjectAnimationPlaying(&object, "run"));
    PlayObjectAnimation(&object, "run");
    EXPECT_TRUE(IsObjectAnimationPlaying(&object, "run"));
    EXPECT_EQ(object.GetControllers().GetClipDuration(cNameId("run")), 1.0f);
    model->SetPosition(2.0f); // clamped to the end
    EXPECT_EQ(model->GetTime(), 1.0f);

    object.GetProperties().SetString("model", "scene_test_model.plain");
    // The plain quad has no frames or clips, so the part added for the sheet goes. The box follows
    // the new model as well.
    EXPECT_EQ(object.GetControllers().GetCount(), 0u);
    EXPECT_EQ(object.GetCollision().GetLocalBox(), cBoundingBox({0, 0, 0}, {10, 10, 0}));
}

TEST_F(ComponentTest, ModelFilterAndColourOperation)
{
    // Names are matched with their case, and an unknown one sets filter 1 instead of keeping the
    // old value. That is why "Linear" comes straight after "linear": it has to bring 2 back to 1.
    const struct {
        const char* text;
        int32_t filter;
    } filters[] = {{"true", 2}, {"linear", 2}, {"Linear", 1}, {"anisotropic", 3}, {"point", 1}, {"", 1}};
    cGeometry object(cNameId("g"), nullptr);
    for (const auto& f : filters) {
        object.GetProperties().SetString("filter", f.text);
        EXPECT_EQ(object.GetModelComponent()->GetFilter(), f.filter) << f.text;
    }
    object.GetProperties().SetString("color_op", "add");
    EXPECT_EQ(object.GetModelComponent()->GetColorOp(), 1u);
    // Not recognised because of the capital letter, so the operation falls back to 0 and does not
    // stay at add.
    object.GetProperties().SetString("color_op", "Add");
    EXPECT_EQ(object.GetModelComponent()->GetColorOp(), 0u);
    object.GetProperties().SetString("alpha", "false");
    EXPECT_FALSE(object.GetModelComponent()->GetAlpha());
}

TEST_F(ComponentTest, PickingThroughTheModelsTriangles)
{
    cGeometry object(cNameId("g"), nullptr);
    object.GetProperties().SetString("model", "scene_test_model.wedge");
    ASSERT_EQ(object.GetCollision().GetModel(), object.GetModelComponent()->GetModel());
    // The wedge covers points whose x + y is at most 10. Here 2 + 2 is inside, while 8 + 8 in the
    // next check is outside although the 10 by 10 box contains it.
    EXPECT_TRUE(object.GetCollision().HitTest({{2, 2, -1}, {0, 0, 2}}));
    EXPECT_FALSE(object.GetCollision().HitTest({{8, 8, -1}, {0, 0, 2}})); // in the box, beside the triangle
    float distance = 0;
    EXPECT_TRUE(object.GetCollision().HitTestNearest({{2, 2, -1}, {0, 0, 2}}, distance));
    // The distance is a fraction of the ray's direction vector, not a length: from z -1 to 0 is 1
    // of 2, so 0.5.
    EXPECT_NEAR(distance, 0.5f, 1e-5f);

    // A collision item takes over from the model.
    object.GetProperties().SetString("collision", "scene_test_model.hit");
    ASSERT_NE(object.GetCollision().GetShape(), nullptr);
    EXPECT_EQ(object.GetCollision().GetShape()->kind, uint32_t(cCollisionShape::kIndexed));
    EXPECT_TRUE(object.GetCollision().HitTest(kDown));
    // This ray hit the wedge above. It misses now because the model's triangles no longer count
    // once a collision item is set.
    EXPECT_FALSE(object.GetCollision().HitTest({{2, 2, -1}, {0, 0, 2}}));
}

TEST_F(ComponentTest, MotionFromAModel)
{
    cSceneObject object(cNameId("o"), nullptr);
    object.GetProperties().SetString("motion", "scene_test_model.slide");
    ASSERT_TRUE(object.GetMotion()->HasMotion());
    object.PlayAnimation(cNameId("go"));
    object.Update(0.5f);
    // Half of a one-second clip gives half of the way to 4 2 0.
    EXPECT_EQ(object.GetTransform().GetLocalMatrix().GetTranslation(), cVector3(2, 1, 0));
    // A new motion replaces the old one in the controller list.
    object.GetProperties().SetString("motion", "scene_test_model.slide");
    EXPECT_EQ(object.GetControllers().GetCount(), 1u);
}

TEST_F(ComponentTest, TextReplacedByAModelThenTextColourWrittenIsSafe)
{
    cTextObject object(cNameId("t"), nullptr);
    object.GetProperties().SetString("text", "hello");
    object.SetComponent(std::make_unique<cModelComponent>(&object));
    object.GetProperties().SetString("text_color", "0.5 0.5 0.5 1");
    object.GetProperties().SetString("font_id", "3");
    object.GetProperties().SetString("text", "again");
    // The property keeps its value although there is no text component left to use it.
    EXPECT_EQ(object.GetProperties().GetString("text_color"), "0.5 0.5 0.5 1");
    EXPECT_EQ(object.GetTextComponent(), nullptr);
    // "model" and "filter" now reach the model component.
    object.GetProperties().SetString("model", "scene_test_model.sheet");
    EXPECT_NE(static_cast<cModelComponent*>(object.GetComponent())->GetPicture().GetItem(), nullptr);
    object.GetProperties().SetString("filter", "linear");
    EXPECT_EQ(static_cast<cModelComponent*>(object.GetComponent())->GetFilter(), 2);
    // An update and a render follow the swap so that anything still pointing at the replaced
    // component would be reached.
    object.Update(0.1f);
    object.Render();

    // And back: the model's controller part and collision model leave.
    object.SetComponent(std::make_unique<cTextComponent>(&object));
    EXPECT_EQ(object.GetControllers().GetCount(), 0u);
    EXPECT_EQ(object.GetCollision().GetModel(), nullptr);
    object.GetProperties().SetString("alpha", "false");
    object.Update(0.1f);
}

TEST_F(ComponentTest, EffectComponent)
{
    auto* object = new cParticles(cNameId("p"), mRoot);
    EXPECT_TRUE(object->HasFlags(cSceneObject::kAlwaysCollect));
    EXPECT_EQ(object->GetControllers().GetCount(), 1u);
    object->GetProperties().SetString("effect", "scene_test_effects.sparks");
    cEffectComponent* effect = object->GetEffectComponent();
    EXPECT_EQ(effect->GetClip(), cNameId("sparks"));
    // Binding the effect selects its clip but does not start it.
    EXPECT_FALSE(IsObjectAnimationPlaying(object, "sparks"));
    object->PlayAnimation(cNameId("go"));
    EXPECT_TRUE(IsObjectAnimationPlaying(object, "sparks"));
    EXPECT_FALSE(effect->TestFlags(cController::kReverse));
    EXPECT_FALSE(effect->TestFlags(cController::kPlaying | cController::kLoop));

    cMatrix placed;
    placed.Translation({30, 40, 5});
    object->GetTransform().SetLocalMatrix(placed);
    // The world matrix has to be current before the update, which places the running effect at the
    // object's world position.
    object->UpdateWorldState(false, false);
    object->Update(0.1f);
    EXPECT_EQ(effect->GetEffect().GetPosition(), cVector3(30, 40, 5));

    // Collected without a box.
    cRenderList list;
    cRenderContext context;
    const cRenderContext* pointer = &context;
    object->Collect(list, &pointer);
    EXPECT_EQ(list.size(), 1u);
    StopObjectAnimation(object, "sparks");
}

TEST_F(ComponentTest, ObjectsOutsideTheCameraAreNotCollectedButTheirChildrenAre)
{
    mScene->SetupCamera();
    auto* holder = new cSceneObject(cNameId("holder"), mScene->GetCamera());
    auto* seen = new cGeometry(cNameId("seen"), holder);
    seen->GetProperties().SetString("model", "scene_test_model.plain");
    auto* behind = new cGeometry(cNameId("behind"), holder);
    behind->GetProperties().SetString("model", "scene_test_model.plain");
    cMatrix back;
    back.Translation({0, 0, -5000}); // the camera sits at z -1800
    behind->GetTransform().SetLocalMatrix(back);
    auto* child = new cSceneObject(cNameId("child"), behind);
    // The child has nothing to draw and sits behind the camera with its parent. Only this flag
    // brings it into the list.
    child->SetFlags(cSceneObject::kAlwaysCollect, true, false);
    mScene->Update(0.0f);
    mScene->Render();
    std::vector<std::string> names;
    for (const cRenderEntry& entry : mScene->GetRenderList())
        names.push_back(entry.object->GetName().GetString());
    // The parent is left out for its position, yet the walk still goes on to its child. Entries
    // keep the order of the tree.
    EXPECT_EQ(names, (std::vector<std::string>{"seen", "child"}));

    mScene->ClearCamera();
    EXPECT_EQ(mScene->GetCamera()->GetChildList().GetCount(), 0u);
}
