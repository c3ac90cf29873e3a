// The game's scene-object types: made from descriptions through the factory
// map, dragged, and drawn on the recording device.

#include "basic/source/property_ref.h"
#include "game_scene/source/model_component.h"
#include "sources/objects/billboard.h"
#include "sources/objects/emitter_component.h"
#include "sources/objects/game_particles.h"
#include "sources/objects/line_render.h"
#include "sources/objects/mouse_box.h"
#include "sources/objects/quad_render.h"
#include "sources/objects/trash_manager.h"

#include "game_object_fixture.h"

#include <gtest/gtest.h>

namespace {

// Item boxes: "plain" 0..10 square, "tall" 0..4 x 0..20, "way" and the
// single-number resource's item for the text-callback conversions.
constexpr const char* kModelXml = R"(<gscene>
	<item name="plain"><quad width="10" height="10"/></item>
	<item name="tall"><quad width="4" height="20"/></item>
</gscene>)";
// An object named "way" takes its picture from this item, without naming it in its description.
constexpr const char* kBasketXml = R"(<gscene><item name="way"><quad width="2" height="2"/></item></gscene>)";
// A reference without a dot, such as "7", finds the item named "default"; the others are written
// as resource, dot, item.
constexpr const char* kNumberXml = R"(<gscene><item name="default"><quad width="7" height="3"/></item></gscene>)";

// Adds the models and the line texture after the base set-up, so they are there before a test
// builds objects that refer to them.
struct GameObjectsTest : GameObjectTest {
    void SetUp() override
    {
        GameObjectTest::SetUp();
        AddModel("go_model", kModelXml);
        AddModel("mg_basket", kBasketXml);
        AddModel("7", kNumberXml);
        AddTexture("go_line");
    }
};

cMatrix WorldAt(float x, float y, float z)
{
    cMatrix m;
    m.Translation({x, y, z});
    return m;
}

// Compares position and texture coordinates only; colour is checked by the tests themselves. The
// last parameter is the texture's v, named tv because v is the vertex.
void ExpectVertex(const cColorVertex& v, float x, float y, float z, float u, float tv)
{
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
    EXPECT_FLOAT_EQ(v.u, u);
    EXPECT_FLOAT_EQ(v.v, tv);
}

} // namespace

TEST_F(GameObjectsTest, DescriptionsMakeTheGameTypesWithTheirProperties)
{
    cSceneObject* top = Build(R"(
		<object name="way"/>
		<object name="plain_object" model="go_model.plain"/>
		<particles name="sparks" effect="go_spark" onStart="open" offset="250" repeat="1000,3000"/>
		<linerender name="lines"/>
		<trash_manager name="trash"/>
		<billboard name="board" model="go_model.plain"/>)");

    // A plain "object" element becomes a quad renderer: the type name says so, while the type key
    // is still the one for objects.
    auto* way = dynamic_cast<cQuadRender*>(top->FindChild("way"));
    ASSERT_NE(way, nullptr);
    EXPECT_STREQ(way->GetTypeName(), "quadrender");
    EXPECT_EQ(way->GetType(), GetObjectTypeKey());
    EXPECT_NE(way->GetPicture().GetItem(), nullptr); // "way" takes the basket's picture
    auto* plain = dynamic_cast<cQuadRender*>(top->FindChild("plain_object"));
    ASSERT_NE(plain, nullptr);
    // The model gives this object its box but no picture, since its name is not "way".
    EXPECT_EQ(plain->GetPicture().GetItem(), nullptr);
    EXPECT_EQ(plain->GetCollision().GetLocalBox(), cBoundingBox({0, 0, 0}, {10, 10, 0}));

    auto* sparks = dynamic_cast<cGameParticles*>(top->FindChild("sparks"));
    ASSERT_NE(sparks, nullptr);
    EXPECT_STREQ(sparks->GetTypeName(), "particles");
    cEmitterComponent* emitter = sparks->GetEmitterComponent();
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->GetEffectName(), "go_spark");
    EXPECT_EQ(emitter->GetStartClip(), "open");
    EXPECT_EQ(emitter->GetRespawnMin(), 1000);
    // The bound is one past the larger number of "1000,3000", so 3000 itself stays within the
    // range.
    EXPECT_EQ(emitter->GetRespawnBound(), 3001);
    // The emitter is both the object's component and one of its controllers.
    EXPECT_TRUE(sparks->GetControllers().Contains(emitter));

    auto* lines = dynamic_cast<cLineRender*>(top->FindChild("lines"));
    ASSERT_NE(lines, nullptr);
    EXPECT_STREQ(lines->GetTypeName(), "linerender");
    // The object's name from the description does not become the texture name; that takes a
    // SetName call.
    EXPECT_TRUE(lines->GetTextureName().empty());
    EXPECT_NE(dynamic_cast<cModelComponent*>(lines->GetComponent()), nullptr);

    auto* trash = dynamic_cast<cTrashManager*>(top->FindChild("trash"));
    ASSERT_NE(trash, nullptr);
    EXPECT_STREQ(trash->GetTypeName(), "trash_manager");
    // The reader makes a "model" attribute a model reference, which a text
    // property does not take; code sets it as text.
    trash->GetProperties().SetString("model", "go_model.tall");
    EXPECT_EQ(trash->GetCollision().GetLocalBox(), cBoundingBox({0, 0, 0}, {4, 20, 0}));

    auto* board = dynamic_cast<cBillboard*>(top->FindChild("board"));
    ASSERT_NE(board, nullptr);
    EXPECT_STREQ(board->GetTypeName(), "billboard");
    // The description gives no sort value, so 10 is the billboard's own default.
    EXPECT_EQ(board->GetSort(), 10);
    ASSERT_NE(board->GetModelComponent(), nullptr);
    EXPECT_NE(board->GetModelComponent()->GetPicture().GetItem(), nullptr);
}

TEST_F(GameObjectsTest, TrashModelIsAWriteOnlyTextCallback)
{
    cTrashManager trash(cNameId("trash"), nullptr);
    // Kept to show that a failed lookup leaves the box as it was, rather than emptying it.
    const cBoundingBox before = trash.GetCollision().GetLocalBox();
    cPropertyRef model = trash.GetProperties().Find("model");
    ASSERT_TRUE(model);

    model->SetFromString("go_model.missing"); // no such item: the box stays
    EXPECT_EQ(trash.GetCollision().GetLocalBox(), before);
    // A signed 8-bit number is handed over as "%i" text: the resource "7".
    const int8_t seven = 7;
    model->SetInt8(seven);
    EXPECT_EQ(trash.GetCollision().GetLocalBox(), cBoundingBox({0, 0, 0}, {7, 3, 0}));
    // Text goes unchanged; reading has no side, so numbers read 0.
    model->SetFromString("go_model.plain");
    EXPECT_EQ(trash.GetCollision().GetLocalBox(), cBoundingBox({0, 0, 0}, {10, 10, 0}));
    // Starts at 5 so that the 0 below proves the read wrote something.
    int32_t read = 5;
    model->GetInt32(read);
    EXPECT_EQ(read, 0);
}

TEST_F(GameObjectsTest, TrashManagerPicksTheNearestChildAndDragsIt)
{
    // The last three numbers of each matrix are the position. The mouse ray runs towards larger z,
    // so a smaller z is nearer. "hidden" and "disabled" at z 1 would win if they counted; "near"
    // and "tie" share z 3, where the order of the children decides.
    cSceneObject* top = Build(R"(
		<trash_manager name="trash">
			<object name="far" model="go_model.plain" local="1 0 0 0 1 0 0 0 1 0 0 5"/>
			<object name="near" model="go_model.plain" local="1 0 0 0 1 0 0 0 1 2 2 3"/>
			<object name="tie" model="go_model.plain" local="1 0 0 0 1 0 0 0 1 4 4 3"/>
			<object name="hidden" model="go_model.plain" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 1"/>
			<object name="disabled" model="go_model.plain" enabled="false" local="1 0 0 0 1 0 0 0 1 0 0 1"/>
		</trash_manager>)");
    auto* trash = static_cast<cTrashManager*>(top->FindChild("trash"));
    cSceneObject* nearChild = trash->FindChild("near");
    cSceneObject* farChild = trash->FindChild("far");

    // Over all five: the nearest of the visible, enabled ones, the earlier
    // of the two at z 3.
    PointAt(5, 5);
    Mouse(true);
    // The result is false even though a child was picked, so it can't be used to tell whether a
    // drag began.
    EXPECT_FALSE(trash->ProcessInput());
    EXPECT_EQ(trash->GetPicked(), nearChild);

    // Held: the child follows the mouse and keeps its own z.
    PointAt(300, 200);
    // A second frame with the button down counts as holding, not as a new press, so the pick is
    // kept and dragged.
    Mouse(true);
    EXPECT_FALSE(trash->ProcessInput());
    // The child's origin jumps to the mouse point. It was grabbed at (5, 5) with its corner at (2,
    // 2), and that offset of 3 is not kept.
    EXPECT_EQ(nearChild->GetTransform().GetWorldMatrix(), WorldAt(300, 200, 3));
    EXPECT_EQ(trash->GetPicked(), nearChild);

    // Released: nothing is picked, nothing moves.
    Mouse(false);
    EXPECT_FALSE(trash->ProcessInput());
    EXPECT_EQ(trash->GetPicked(), nullptr);

    // Only "far" under the mouse now.
    PointAt(1, 1);
    // "near" was dragged away to (300, 200) and "tie" begins at 4, so neither covers (1, 1).
    Mouse(true);
    trash->ProcessInput();
    EXPECT_EQ(trash->GetPicked(), farChild);
    // A fresh press over nothing drops the pick.
    Mouse(false);
    PointAt(500, 500);
    Mouse(true);
    // No ProcessInput ran after the release, so "far" is still picked when this press arrives. The
    // press itself clears it, and does not drag it to (500, 500).
    trash->ProcessInput();
    EXPECT_EQ(trash->GetPicked(), nullptr);
}

TEST_F(GameObjectsTest, TrashManagerForgetsAPickedChildThatWasDeleted)
{
    cSceneObject* top = Build(R"(
		<trash_manager name="trash">
			<object name="item" model="go_model.plain"/>
		</trash_manager>)");
    auto* trash = static_cast<cTrashManager*>(top->FindChild("trash"));
    PointAt(5, 5);
    Mouse(true);
    trash->ProcessInput();
    // Makes sure there is a pick to forget, or the checks below would pass without testing
    // anything.
    ASSERT_NE(trash->GetPicked(), nullptr);
    delete trash->FindChild("item");
    // The button stays down, so this frame would drag the picked child. The manager must notice
    // that the child is gone before it touches it.
    Mouse(true);
    EXPECT_FALSE(trash->ProcessInput());
    EXPECT_EQ(trash->GetPicked(), nullptr);
}

TEST_F(GameObjectsTest, MouseOverBoxUsesTheLocalRay)
{
    // Scale 2 and position (100, 100) turn the local box 0..10 into 100..120 in the world.
    cSceneObject* top = Build(R"(<object name="o" model="go_model.plain" local="2 0 0 0 2 0 0 0 1 100 100 0"/>)");
    cSceneObject* object = top->FindChild("o");
    // Taken back into local space, x 119 becomes 9.5 and is inside, 121 becomes 10.5 and 99
    // becomes -0.5, both outside. A test against the unscaled box would miss 119.
    struct Case {
        float x, y;
        bool over;
    } cases[] = {{101, 101, true}, {119, 119, true}, {121, 110, false}, {99, 110, false}};
    for (const Case& c : cases) {
        PointAt(c.x, c.y);
        EXPECT_EQ(IsMouseOverBox(object), c.over) << c.x << ", " << c.y;
    }
    EXPECT_FALSE(IsMouseOverBox(nullptr));
}

TEST(LineSegmentVertices, CornersAlongTheNormalAtTheLargerDepth)
{
    cColorVertex v[4];
    // Width 4 puts the corners 2 to each side of the line. Both ends take the larger z, 5, and u
    // runs from 1 at the start to 0 at the end.
    MakeSegmentVertices({{0, 0, 5}, {10, 0, 2}, 4.0f, 0xff112233u}, v);
    ExpectVertex(v[0], 0, -2, 5, 1, 0);
    ExpectVertex(v[1], 0, 2, 5, 1, 1);
    ExpectVertex(v[2], 10, 2, 5, 0, 1);
    ExpectVertex(v[3], 10, -2, 5, 0, 0);
    for (const cColorVertex& corner : v)
        EXPECT_EQ(corner.color, 0xff112233u);

    // No length: no normal, so the corners coincide.
    MakeSegmentVertices({{3, 4, 1}, {3, 4, 1}, 6.0f, 0}, v);
    // These comparisons also fail on NaN, so they show that a zero length is not divided by.
    for (const cColorVertex& corner : v) {
        EXPECT_FLOAT_EQ(corner.x, 3);
        EXPECT_FLOAT_EQ(corner.y, 4);
    }
}

TEST_F(GameObjectsTest, LineRenderDrawsEachSegmentInWorldCoordinates)
{
    cLineRender* lines = static_cast<cLineRender*>(Build(R"(<linerender name="l"/>)")->FindChild("l"));
    lines->GetTransform().SetLocalMatrix(WorldAt(50, 50, 50)); // not applied: points are world coordinates
    // The update then works out the world matrix from the new position, so a draw that did apply
    // it would not show the identity below.
    lines->GetTransform().MarkDirty(cTransformNode::kWorldDirty);
    lines->UpdateWorldState(false, false);

    Log().Clear();
    Draw(lines);
    EXPECT_TRUE(Log().draws.empty()); // no segments, nothing drawn

    // For a line renderer, SetName chooses the texture to draw with.
    lines->SetName("go_line");
    lines->AddSegment({0, 0, 5}, {10, 0, 2}, 4.0f, 0x80ff0000u);
    Draw(lines);
    ASSERT_EQ(Log().draws.size(), 1u);
    const platform::DrawRecord& draw = Log().draws[0];
    // One segment is a quad of two triangles sharing four vertices through the index buffer.
    EXPECT_TRUE(draw.call.indexed);
    EXPECT_EQ(draw.call.numVertices, 4u);
    EXPECT_EQ(draw.call.primitiveCount, 2u);
    EXPECT_EQ(cMatrix(draw.world), cMatrix::Identity());
    EXPECT_NE(draw.textures[0].lock(), nullptr);
    EXPECT_EQ(draw.values.samp(0, platform::SamplerState::kMagFilter), platform::kFilterLinear);
    EXPECT_EQ(draw.values.rs(platform::RenderState::kDestBlend), platform::kBlendInvSrcAlpha);
    std::vector<cColorVertex> v = DrawnVertices(draw);
    ASSERT_EQ(v.size(), 4u);
    ExpectVertex(v[0], 0, -2, 5, 1, 0);
    ExpectVertex(v[3], 10, -2, 5, 0, 0);
    EXPECT_EQ(v[2].color, 0x80ff0000u);
    // The draw used linear filtering; afterwards the device is back on point filtering, so later
    // draws are not affected.
    EXPECT_EQ(cDirectGraphics::GetInstance()->GetCachedFilter(), uint32_t(platform::kFilterPoint));

    // Two segments, two draws; a name without a texture draws untextured.
    lines->AddSegment({0, 0, 0}, {0, 10, 0}, 2.0f, 0xffffffffu);
    lines->SetName("no_such_texture");
    Log().Clear();
    Draw(lines);
    // The first segment is still there, since adding appends and a change of texture keeps the
    // list.
    ASSERT_EQ(Log().draws.size(), 2u);
    EXPECT_EQ(Log().draws[1].textures[0].lock(), nullptr);
    v = DrawnVertices(Log().draws[1]); // the buffer holds the last segment
    // This line runs along y, so its width goes along x: half of 2 puts the start corner at x 1
    // and the opposite end corner at x -1.
    ExpectVertex(v[0], 1, 0, 0, 1, 0);
    ExpectVertex(v[2], -1, 10, 0, 0, 1);

    lines->Clear();
    Log().Clear();
    Draw(lines);
    EXPECT_TRUE(Log().draws.empty());
}

TEST_F(GameObjectsTest, LineRenderCutsItsTextureName)
{
    cLineRender lines(cNameId("l"), nullptr);
    // A name that is too long is cut to its first 63 characters, not refused.
    lines.SetName(std::string(100, 'x'));
    EXPECT_EQ(lines.GetTextureName(), std::string(63, 'x'));
}

TEST(QuadWorldMatrix, RotatedScaledAndInFrontOfTheScene)
{
    // The record's order is x, y, z, angle, colour, scale, while AddQuad takes the colour before
    // the angle. The z of 7 has no effect: the matrix places the quad at -800.
    const cMatrix m = QuadWorldMatrix({100, 50, 7, 0.0f, 0, 2.0f});
    cMatrix expected;
    expected.TranslationScale({100, 50, -800}, {2, 2, 2});
    EXPECT_EQ(m, expected);

    // A quarter turn. The matrix has its axes in rows, so row 0 holds where the x axis went and
    // row 3 holds the position.
    const cMatrix turned = QuadWorldMatrix({0, 0, 0, 1.5707964f, 0, 1.0f});
    EXPECT_NEAR(turned(0, 1), 1.0f, 1e-6f); // x axis onto y
    EXPECT_NEAR(turned(1, 0), -1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(turned(3, 2), -800.0f);
}

TEST_F(GameObjectsTest, QuadRenderDrawsItsModelAndPictureForEachQuad)
{
    // "way" has both a model of its own and the basket's picture, so one quad can show both draws;
    // "bare" has neither.
    cSceneObject* top = Build(R"(<object name="way" model="go_model.plain"/><object name="bare"/>)");
    auto* way = static_cast<cQuadRender*>(top->FindChild("way"));
    Log().Clear();
    Draw(way);
    EXPECT_TRUE(Log().draws.empty()); // without quads an "object" draws nothing

    cQuadRecord* first = way->AddQuad(100, 50, 7, 0xff804020u, 0.0f, 2.0f);
    ASSERT_NE(first, nullptr);
    way->AddQuad(10, 20, 30, 0x40ffffffu, 0.0f, 1.0f);
    EXPECT_EQ(way->QuadCount(), 2u);
    EXPECT_EQ(way->GetQuad(1)->x, 10.0f);
    // An index past the last quad gives null, so callers can test the result instead of the count.
    EXPECT_EQ(way->GetQuad(2), nullptr);

    Draw(way);
    // Per quad: the model tinted by the quad's colour, then the picture in
    // white, both additive.
    ASSERT_EQ(Log().draws.size(), 4u);
    cMatrix expected;
    expected.TranslationScale({100, 50, -800}, {2, 2, 2});
    EXPECT_EQ(cMatrix(Log().draws[0].world), expected);
    EXPECT_EQ(Log().draws[0].values.rs(platform::RenderState::kTextureFactor), 0xff804020u);
    EXPECT_EQ(Log().draws[1].values.rs(platform::RenderState::kTextureFactor), 0xffffffffu);
    EXPECT_EQ(Log().draws[2].values.rs(platform::RenderState::kTextureFactor), 0x40ffffffu);
    for (const platform::DrawRecord& draw : Log().draws)
        EXPECT_EQ(draw.values.rs(platform::RenderState::kDestBlend), platform::kBlendOne);
    // Drawing writes each quad's colour into the object's own local colour, and the last quad's
    // stays there afterwards.
    EXPECT_EQ(way->GetTransform().GetLocalColor(), cColor::FromARGB(0x40ffffffu));

    // A quad renderer without a picture draws its model alone; this one has
    // no model either.
    auto* bare = static_cast<cQuadRender*>(top->FindChild("bare"));
    bare->AddQuad(0, 0, 0, 0xffffffffu, 0, 1);
    Log().Clear();
    Draw(bare);
    EXPECT_TRUE(Log().draws.empty());

    way->Clear();
    EXPECT_EQ(way->QuadCount(), 0u);
}

TEST_F(GameObjectsTest, QuadRenderWithQuadsIsCollectedWhateverItsBox)
{
    cSceneObject* top = Build(R"(<object name="q"/>)");
    auto* quads = static_cast<cQuadRender*>(top->FindChild("q"));
    // The view uses the scene's own camera, so the object goes through the same collecting step as
    // in a frame.
    cRenderContext view;
    view.camera = &mScene->GetCamera()->GetCamera();
    // A new list on each call, so the sizes do not add up from one check to the next.
    auto collected = [&] {
        cRenderList list;
        const cRenderContext* context = &view;
        quads->Collect(list, &context);
        return list.size();
    };
    EXPECT_EQ(collected(), 0u);
    // The object has no model to give it a box, and the quad is fully transparent; having a quad
    // is enough to be collected.
    quads->AddQuad(0, 0, 0, 0, 0, 1);
    EXPECT_EQ(collected(), 1u);
    quads->Clear();
    EXPECT_EQ(collected(), 0u);
}

TEST_F(GameObjectsTest, BillboardDrawsUprightAtItsPositionAndHidesItsChildren)
{
    // The matrix is a quarter turn about z, scaled by 3, at (40, 30, 20). The child has a model of
    // its own, so it would be collected too if the billboard passed the call on.
    cSceneObject* top = Build(R"(
		<billboard name="b" model="go_model.plain" local="0 3 0 -3 0 0 0 0 3 40 30 20">
			<object name="child" model="go_model.plain"/>
		</billboard>)");
    auto* board = static_cast<cBillboard*>(top->FindChild("b"));

    cRenderList list;
    cRenderContext view;
    view.camera = &mScene->GetCamera()->GetCamera();
    const cRenderContext* context = &view;
    board->Collect(list, &context);
    // Only the billboard itself is in the list; the child was not added.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].object, board);

    Log().Clear();
    Draw(board);
    ASSERT_EQ(Log().draws.size(), 1u);
    // Only the position is left of the matrix: the turn and the scale of 3 are both dropped for
    // the draw.
    EXPECT_EQ(cMatrix(Log().draws[0].world), WorldAt(40, 30, 20));
}
