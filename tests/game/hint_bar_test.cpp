// The Hint button's charge bar as the sample content draws it: its motion
// on the quad of the content's own model.

#include "game_scene/source/controller_list.h"
#include "tests/game/location_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using location_test::At;

class HintBarTest : public location_test::LocationTest {
protected:
    void SetUp() override
    {
        LocationTest::SetUp();
        CopySampleModel("ui");
        // Placed as under the Hint button of the sample interface.
        Scene("hall", "<geometry name=\"hint_bar\" model=\"ui.gui_hint_fill\" motion=\"ui.gui_hint_fill\" " +
                          At(-44, -26, -1) + "/>\n");
        Open();
    }
};

TEST_F(HintBarTest, TheBarSpansItsQuadInProportionToTheCharge)
{
    cGameLocation* location = Build("hall");
    cSceneObject* bar = location->FindChild("hint_bar");
    ASSERT_NE(bar, nullptr);
    // As the interface shows the charge: the clip chosen, then held at a point.
    bar->GetControllers().Play(cNameId("hint_fill"));
    bar->GetControllers().Stop(cNameId("hint_fill"));
    constexpr float kQuadWidth = 88.0f;
    const struct {
        float charge;
        float width;
    } cases[] = {{1.0f, 88.0f}, {0.5f, 44.44f}, {0.0f, 0.88f}};
    for (const auto& c : cases) {
        bar->GetControllers().SetPosition(cNameId("hint_fill"), c.charge);
        const cMatrix& m = bar->GetTransform().GetLocalMatrix();
        SCOPED_TRACE(c.charge);
        EXPECT_NEAR(Vec3Length(m.GetRow3(0)) * kQuadWidth, c.width, 0.01f);
        EXPECT_NEAR(Vec3Length(m.GetRow3(1)), 1.0f, 1e-5f);
        // Its left end stays under the button.
        EXPECT_FLOAT_EQ(m(3, 0), -44.0f);
        EXPECT_FLOAT_EQ(m(3, 1), -26.0f);
    }
}

} // namespace
