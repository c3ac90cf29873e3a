/*
 * Feeds faulty scene descriptions to the scene loader and checks both the log and the object that
 * results. Each table case is a piece of XML that Apply wraps into a resource, parses and applies
 * to a new object, while a log capture counts the lines. The object is then examined for its
 * place, picture, motion and collision shape. A second test sends one of the slips through the
 * binary form instead of XML and expects the same wording.
 */
#include "basic/source/xml/xml_document.h"
#include "game_scene/source/model_component.h"
#include "game_scene/source/motion_controller.h"
#include "game_scene/source/resource_scene.h"
#include "game_scene/source/scene_flat_form.h"
#include "tests/resource_man/resource_test_support.h"

#include "model_fixture.h"

#include <gtest/gtest.h>

#include <string>

// Slips an author makes in a scene description that the game reads all the
// same: each gets one log line naming the description, the object and the
// slip, and the object comes out as it did before.

namespace {

// One model with an item, a motion and a collision shape. Descriptions address them as
// "slip_model.dial", "slip_model.spin" and "slip_model.pad", so a case can get either half of the
// name wrong.
constexpr const char* kModelXml = R"(<gscene>
	<item name="dial"><quad width="10" height="10"/></item>
	<motion name="spin">
		<keys>0 1</keys>
		<translation>0 0 0  4 2 0</translation>
		<clip name="go" start="0" end="1" duration="1"/>
	</motion>
	<collision name="pad" box="0 0 0 20 20 1"/>
</gscene>)";

struct SceneSlipTest : SceneModelTest {
    void SetUp() override
    {
        SceneModelTest::SetUp();
        AddModel("slip_model", kModelXml);
    }

    // A fresh object of the scene with the objects applied, read as the
    // description file "slip_scene".
    cSceneObject* Apply(const std::string& objects)
    {
        cMemoryStream stream =
            StreamOf("<resource name=\"slip_scene\" type=\"resource_scene\">" + objects + "</resource>");
        cXmlDocument document(stream);
        // The resource carries the name that the expected log lines begin with. It is local to
        // Apply, so the caller examines the object after the description is gone.
        cResourceScene resource(cNameId("slip_scene"), nullptr);
        resource.LoadDescription(document.root);
        // An ASSERT cannot be used in a function that returns a value, so a missing root is
        // recorded here and stepped over below.
        EXPECT_NE(resource.GetRoot(), nullptr);
        auto* top = new cSceneObject(cNameId("top"), mRoot);
        if (resource.GetRoot())
            top->ApplyDescription(*resource.GetRoot());
        return top;
    }
};

// Twelve numbers: nine for unrotated, unscaled axes, then the translation 5, 6, 7.
const char* const kPlace = "local=\"1 0 0 0 1 0 0 0 1 5 6 7\"";

} // namespace

TEST_F(SceneSlipTest, EachSlipIsOneLineAndTheObjectIsMadeAsBefore)
{
    // The last three flags tell what the object ends up with: a picture, a running motion, a shape
    // of its own. With 11 numbers in "local" the translation is 5, 6 and the default 0; with 13
    // the final 8 is dropped. A collision that names a model item gives no shape and no line
    // either.
    const struct {
        const char* what;
        std::string objects;
        const char* line; // empty: no line at all
        cVector3 translation;
        bool drawn;
        bool moves;
        bool shaped = false; // a collision shape of its own
    } cases[] = {
        {"all well",
         std::string("<geometry name=\"dial\" model=\"slip_model.dial\" motion=\"slip_model.spin\" "
                     "collision=\"slip_model.pad\" ") +
             kPlace + "/>",
         "",
         {5, 6, 7},
         true,
         true,
         true},
        {"local short by one",
         "<geometry name=\"dial\" model=\"slip_model.dial\" local=\"1 0 0 0 1 0 0 0 1 5 6\"/>",
         "Scene slip_scene, object 'dial': \"local\" has 11 numbers, not 12; the missing ones keep their defaults\n",
         {5, 6, 0},
         true,
         false},
        {"local with one too many",
         "<geometry name=\"dial\" model=\"slip_model.dial\" local=\"1 0 0 0 1 0 0 0 1 5 6 7 8\"/>",
         "Scene slip_scene, object 'dial': \"local\" has 13 numbers, not 12; the extra ones are ignored\n",
         {5, 6, 7},
         true,
         false},
        {"local given before the name, inside a parent",
         "<object name=\"door\"><geometry local=\"1 0 0\" name=\"dial\" model=\"slip_model.dial\"/></object>",
         "Scene slip_scene, object 'dial': \"local\" has 3 numbers, not 12; the missing ones keep their defaults\n",
         {0, 0, 0},
         true,
         false},
        {"geometry without a model",
         std::string("<geometry name=\"dial\" ") + kPlace + "/>",
         "Scene slip_scene, object 'dial': a geometry with no \"model\"; it draws nothing\n",
         {5, 6, 7},
         false,
         false},
        {"misspelt motion",
         std::string("<geometry name=\"dial\" model=\"slip_model.dial\" motion=\"slip_model.spni\" ") + kPlace + "/>",
         "Scene slip_scene, object 'dial': no motion 'slip_model.spni'; the object does not move\n",
         {5, 6, 7},
         true,
         false},
        {"motion of a model that is not there",
         std::string("<geometry name=\"dial\" model=\"slip_model.dial\" motion=\"no_model.spin\" ") + kPlace + "/>",
         "Scene slip_scene, object 'dial': no motion 'no_model.spin'; the object does not move\n",
         {5, 6, 7},
         true,
         false},
        {"misspelt model",
         std::string("<geometry name=\"dial\" model=\"slip_model.dail\" ") + kPlace + "/>",
         "Scene slip_scene, object 'dial': no model 'slip_model.dail'; the object is made without it\n",
         {5, 6, 7},
         false,
         false},
        {"model of a file that is not there, inside a parent",
         "<object name=\"door\"><geometry name=\"dial\" model=\"no_model.dial\"/></object>",
         "Scene slip_scene, object 'dial': no model 'no_model.dial'; the object is made without it\n",
         {0, 0, 0},
         false,
         false},
        {"collision naming a model item",
         std::string("<geometry name=\"dial\" model=\"slip_model.dial\" collision=\"slip_model.dial\" ") + kPlace +
             "/>",
         "",
         {5, 6, 7},
         true,
         false},
        {"misspelt collision",
         std::string("<geometry name=\"dial\" model=\"slip_model.dial\" collision=\"slip_model.pda\" ") + kPlace + "/>",
         "Scene slip_scene, object 'dial': no collision 'slip_model.pda'; clicks fall to the model's own shape\n",
         {5, 6, 7},
         true,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Opened before Apply, so it covers parsing as well as applying, and new for each case, so
        // that counts do not add up.
        LogCapture log;
        // The objects of earlier cases stay under the root until teardown, all named "top"; the
        // search below therefore starts from this case's own object.
        cSceneObject* top = Apply(c.objects);
        // Some cases put the dial straight under the top, others inside a "door".
        cSceneObject* dial = top->FindChild("dial") ? top->FindChild("dial") : top->FindByPath("door\\dial");
        ASSERT_NE(dial, nullptr);
        if (*c.line) {
            // The first count allows one line in total for this scene, the second demands that it
            // is the expected text to the letter.
            EXPECT_EQ(log.Count("Scene slip_scene"), 1u) << log.All();
            EXPECT_EQ(log.Count(c.line), 1u) << log.All();
        } else {
            EXPECT_EQ(log.Count("Scene "), 0u) << log.All();
        }
        EXPECT_EQ(dial->GetTransform().GetLocalMatrix().GetTranslation(), c.translation);
        auto* model = dynamic_cast<cModelComponent*>(dial->GetComponent());
        // The component must exist in every case: a missing or misspelt model leaves it without an
        // item, not without itself.
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->GetPicture().GetItem() != nullptr, c.drawn);
        // An object may have no controller or one without a motion; both count as not moving.
        EXPECT_EQ(dial->GetMotion() && dial->GetMotion()->HasMotion(), c.moves);
        EXPECT_EQ(dial->GetCollision().GetShape() != nullptr, c.shaped);
    }
}

TEST_F(SceneSlipTest, ADescriptionFromAPackIsNamedAsFromItsFile)
{
    cSceneDescription root;
    cSceneDescription dial;
    dial.type = cNameId("geometry");
    dial.name = cNameId("dial");
    // Stores a copy, so type and name have to be filled in before this line. There is no "model"
    // on purpose.
    root.children.push_back(dial);
    cMemoryStream binary;
    WriteSceneBinary(binary, root);
    // The resource is given the written bytes and no XML, so Load has to rebuild the description
    // from the binary form.
    cResourceScene packed(cNameId("slip_packed"), std::make_unique<cBytesDataAccessor>(BytesOf(binary)));
    ASSERT_TRUE(packed.Load());

    // Opened after Load, so the line must come from applying the description, and it must still
    // know the name of the resource.
    LogCapture log;
    auto* top = new cSceneObject(cNameId("top"), mRoot);
    top->ApplyDescription(*packed.GetRoot());
    EXPECT_EQ(log.Count("Scene slip_packed, object 'dial': a geometry with no \"model\"; it draws nothing\n"), 1u)
        << log.All();
    // The slip costs the object its picture only; the object itself is still made.
    EXPECT_NE(top->FindChild("dial"), nullptr);
}
