// Models drawn on a real OpenGL context.
#include "graphics/source/directx/gscene_animation.h"
#include "graphics/source/directx/gscene_bone_animation.h"
#include "graphics/source/directx/gscene_item_ref.h"
#include "tests/graphics/model/model_test_support.h"
#include "tests/graphics/model/pixel_test_support.h"

#include <cmath>

namespace {

using ModelPixels = GlDrawTest;

TEST_F(ModelPixels, TexturedItemDrawsTinted)
{
    AddTexture("brick", 0xffc86432); // 200, 100, 50
    Add(std::make_unique<cGSceneResource>(cNameId("wall"), std::make_unique<cMemoryDataAccessor>(ModelBytes(R"(<gscene>
	<item name="wall" texture="brick"><quad x="-8" y="-8" width="16" height="16"/></item>
</gscene>)"))));
    cGSceneItemRef wall;
    ASSERT_NE(wall.SetByName({cNameId("wall"), cNameId("wall")}), nullptr);
    DrawFrame(0xff000000, [&] { wall.Draw({0.5f, 1.0f, 1.0f, 1.0f}); });
    EXPECT_TRUE(Near(At(0.5f, 0.5f), 0xff646432)) << std::hex << At(0.5f, 0.5f);
    EXPECT_TRUE(Near(At(-7.5f, 7.5f), 0xff646432)) << std::hex << At(-7.5f, 7.5f);
    EXPECT_EQ(At(-12.5f, 0.5f), 0xff000000u);
    EXPECT_EQ(At(8.5f, 0.5f), 0xff000000u);
}

TEST_F(ModelPixels, SkinnedQuadFollowsItsTurnedBone)
{
    AddTexture("white", 0xffffffff);
    // One bone at the origin turning 90 degrees about z in the first half
    // of the clip and holding there; every vertex hangs on it (format
    // XYZB1 | last beta UBYTE4 | TEX1, index 0).
    Add(std::make_unique<cGSceneResource>(cNameId("arm_model"),
                                          std::make_unique<cMemoryDataAccessor>(ModelBytes(R"(<gscene>
	<item name="arm" format="0x1106" texture="white">
		<quad x="8" y="0" width="6" height="6"/>
		<keys>0 0.5 1</keys>
		<skin>
			<bone id="1" name="root"/>
			<track bone="1" rotations="0 0 0 1  0 0 0.70710678 0.70710678  0 0 0.70710678 0.70710678"/>
		</skin>
		<clip name="turn" start="0" end="1" duration="1"/>
	</item>
</gscene>)"))));
    cGSceneItemRef arm;
    ASSERT_NE(arm.SetByName({cNameId("arm_model"), cNameId("arm")}), nullptr);
    DrawFrame(0xff000000, [&] { arm.Draw({1, 1, 1, 1}); });
    EXPECT_EQ(At(11.5f, 3.5f), 0xffffffffu);
    EXPECT_EQ(At(-3.5f, 11.5f), 0xff000000u);

    arm.GetAnimation()->Play(cNameId("turn"));
    arm.GetAnimation()->Update(0.75f);
    DrawFrame(0xff000000, [&] { arm.Draw({1, 1, 1, 1}); });
    // (x, y) turned to (-y, x): the quad now covers x -6..0, y 8..14.
    EXPECT_EQ(At(11.5f, 3.5f), 0xff000000u);
    EXPECT_EQ(At(-3.5f, 11.5f), 0xffffffffu);
    EXPECT_EQ(At(-7.5f, 11.5f), 0xff000000u);
}

} // namespace
