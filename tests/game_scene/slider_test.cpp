// Slider, rotation and zoomer under a scripted mouse ray.
#include "game_scene/source/model_component.h"
#include "game_scene/source/rotation.h"
#include "game_scene/source/slider.h"
#include "game_scene/source/zoomer.h"

#include "widget_test_util.h"

#include <gtest/gtest.h>

namespace {

using sound_test::PatternWav;
using sound_test::TestSound;

class SliderTest : public WidgetTest {
protected:
    // A track of 200 by 20 from the origin with a knob of 20 by 20 at its
    // left end: the range starts at 10 and is 200 long.
    cSlider* MakeSlider(bool load = true)
    {
        auto* slider = new cSlider(cNameId("volume"), mRoot);
        mKnob = new cSceneObject(cNameId("knob"), slider);
        mKnob->GetProperties().SetString("object", "button");
        Place(mKnob, -10, -10, 10, 10);
        Place(slider, 0, 0, 200, 20);
        slider->SetEventHandler(cNameId("on_change"), MakeHandler([this](cSceneObject*) { ++mChanges; }));
        if (load)
            slider->OnLoad();
        return slider;
    }
    float KnobX() const { return mKnob->GetTransform().GetWorldMatrix().GetTranslation().x; }

    cSceneObject* mKnob = nullptr;
    int mChanges = 0;
};

} // namespace

TEST_F(SliderTest, ValuesAreClampedAndMoveTheKnob)
{
    cSlider* slider = MakeSlider();
    EXPECT_EQ(slider->GetButton(), mKnob);
    EXPECT_EQ(slider->GetRangeStart(), cVector3(10, 10, 0));
    EXPECT_EQ(slider->GetRangeSize(), cVector3(200, 20, 22));

    const struct {
        const char* text;
        int32_t cur;
        float knobX;
    } cases[] = {{"50", 50, 100}, {"150", 100, 200}, {"-5", 0, 0}, {"25", 25, 50}};
    for (const auto& c : cases) {
        slider->GetProperties().SetString("cur", c.text);
        EXPECT_EQ(slider->GetCur(), c.cur) << c.text;
        EXPECT_NEAR(KnobX(), c.knobX, 1e-3f) << c.text;
    }
    EXPECT_EQ(mChanges, 4);
    slider->SetValue(25); // unchanged still raises on_change
    EXPECT_EQ(mChanges, 5);

    // A new bound re-applies the value.
    slider->GetProperties().SetString("min", "40");
    EXPECT_EQ(slider->GetCur(), 40);
    EXPECT_EQ(mChanges, 6);
    slider->GetProperties().SetString("max", "40"); // both bounds meet: no division by zero
    EXPECT_EQ(slider->GetCur(), 40);
    EXPECT_NEAR(KnobX(), 0.0f, 1e-3f);
}

TEST_F(SliderTest, ValueSetBeforeLoadIsLost)
{
    cSlider* slider = MakeSlider(false);
    slider->GetProperties().SetString("cur", "30");
    EXPECT_EQ(slider->GetCur(), 0);
    EXPECT_EQ(mChanges, 0);
}

TEST_F(SliderTest, DragSetsTheValueAndStopsAtBothEnds)
{
    cSlider* slider = MakeSlider();
    PointAt(50, 10);
    Frame();
    slider->ProcessInput();
    EXPECT_FALSE(slider->IsDragging());
    EXPECT_EQ(mScene->GetInputOwner(), nullptr) << "hovering alone takes nothing";

    Press();
    slider->ProcessInput();
    EXPECT_TRUE(slider->IsDragging());
    EXPECT_EQ(mScene->GetInputOwner(), slider) << "the drag holds the input";
    PointAt(110, 10);
    Frame();
    slider->ProcessInput();
    EXPECT_EQ(slider->GetCur(), 50);
    for (float x : {500.0f, -300.0f}) {
        PointAt(x, 300); // off the track while held: still dragging
        Frame();
        slider->ProcessInput();
    }
    EXPECT_EQ(slider->GetCur(), 0);
    PointAt(700, 10);
    Frame();
    slider->ProcessInput();
    EXPECT_EQ(slider->GetCur(), 100);

    // Let go away from it: the capture goes.
    Release();
    slider->ProcessInput();
    EXPECT_FALSE(slider->IsDragging());
    EXPECT_EQ(mScene->GetInputOwner(), nullptr);
}

// At either end half of the knob overhangs the track: a press there grabs
// it all the same, one just beside the knob does not.
TEST_F(SliderTest, APressOnTheKnobOverhangingTheTrackDragsIt)
{
    const struct {
        int32_t start;
        float pressX;
        bool drags;
    } cases[] = {{0, -5, true}, {100, 205, true}, {0, -15, false}, {100, 215, false}};
    for (const auto& c : cases) {
        cSlider* slider = MakeSlider();
        slider->SetValue(c.start);
        slider->UpdateWorldState(true, true);
        PointAt(c.pressX, 10);
        Press();
        slider->ProcessInput();
        PointAt(110, 10);
        Frame();
        slider->ProcessInput();
        EXPECT_EQ(slider->IsDragging(), c.drags) << c.pressX;
        EXPECT_EQ(slider->GetCur(), c.drags ? 50 : c.start) << c.pressX;
        Release();
        slider->ProcessInput();
        delete slider;
    }
}

// After a drag let go over the track, a press elsewhere (the pointer
// arriving there in the same frame) leaves the value alone, as does a press
// that began elsewhere and is dragged across the track.
TEST_F(SliderTest, OnlyAPressThatBeganOnTheSliderMovesIt)
{
    cSlider* slider = MakeSlider();
    PointAt(50, 10);
    Press();
    slider->ProcessInput();
    PointAt(170, 10);
    Frame();
    slider->ProcessInput();
    ASSERT_EQ(slider->GetCur(), 80);
    Release();
    slider->ProcessInput();
    EXPECT_FALSE(slider->IsDragging());
    EXPECT_EQ(mScene->GetInputOwner(), nullptr);

    struct Step {
        float x, y;
        bool down;
    };
    const Step steps[] = {
        {-300, 200, true}, {-300, 200, false},                 // a click beside it, arriving with the press
        {500, -100, true}, {100, 10, true},    {20, 10, true}, // a press from elsewhere dragged over the track
        {20, 10, false},                                       // let go over it
        {300, 300, true},  {300, 300, false},
    };
    for (const Step& step : steps) {
        PointAt(step.x, step.y);
        step.down ? Press() : Release();
        slider->ProcessInput();
        EXPECT_EQ(slider->GetCur(), 80) << step.x << "," << step.y;
        EXPECT_FALSE(slider->IsDragging()) << step.x << "," << step.y;
    }
}

TEST_F(SliderTest, VerticalSliderFollowsY)
{
    auto* slider = new cSlider(cNameId("v"), mRoot);
    slider->GetProperties().SetString("vertical", "true");
    auto* button = new cSceneObject(cNameId("b"), slider);
    button->GetProperties().SetString("object", "button");
    auto* track = new cSceneObject(cNameId("t"), slider);
    track->GetProperties().SetString("object", "track");
    Place(button, -5, -5, 5, 5);
    Place(track, 0, 0, 10, 110);
    Place(slider, 0, 0, 10, 10);
    slider->OnLoad();
    EXPECT_EQ(slider->GetRangeSize().y, 120.0f) << "the track child's box";
    slider->SetValue(50);
    EXPECT_NEAR(button->GetTransform().GetWorldMatrix().GetTranslation().y, 60.0f, 1e-3f);
    EXPECT_NEAR(button->GetTransform().GetWorldMatrix().GetTranslation().x, 0.0f, 1e-3f);
}

TEST_F(WidgetTest, NearestRotationControlTakesTheDragAndPlaysItsReleaseSound)
{
    TestSound release("release_snd_a", PatternWav(4410));
    auto* far = new cRotation(cNameId("far"), mRoot);
    auto* near = new cRotation(cNameId("near"), mRoot);
    near->GetProperties().SetString("release_snd", "release_snd_a");
    for (auto [control, z] : {std::pair{far, 5.0f}, std::pair{near, 2.0f}}) {
        control->GetTransform().SetLocalMatrix(MatrixTranslation(0, 0, z));
        Place(control, -50, -50, 50, 50);
        control->OnLoad();
    }
    PointAt(10, 10);
    Press();
    near->ProcessInput();
    far->ProcessInput();
    EXPECT_EQ(cRotation::GetActive(), near) << "the nearer keeps it whatever the order";

    Release();
    near->ProcessInput();
    EXPECT_EQ(cRotation::GetActive(), nullptr);
    ASSERT_EQ(EffectChannels().size(), 1u);
    EXPECT_EQ(EffectChannels()[0]->GetResource().Get(), release.Resource());

    Press();
    far->ProcessInput();
    near->ProcessInput();
    EXPECT_EQ(cRotation::GetActive(), near);
    delete near; // a control deleted while it drags ends the drag
    EXPECT_EQ(cRotation::GetActive(), nullptr);
    delete far;
}

TEST_F(WidgetTest, RotationPointsAtTheMouseFromItsBoxCentre)
{
    // The box centre lies 50 to the left of the origin: the reference
    // points right.
    auto* dial = new cRotation(cNameId("dial"), mRoot);
    Place(dial, -100, -50, 0, 50);
    dial->OnLoad();
    EXPECT_EQ(dial->GetReference(), cVector3(50, 0, 0));
    EXPECT_EQ(static_cast<cModelComponent*>(dial->GetComponent())->GetFilter(), 2) << "linear filtering";

    PointAt(-40, 0);
    Press();
    dial->ProcessInput();
    ASSERT_EQ(cRotation::GetActive(), dial);
    const struct {
        float x, y, angle;
    } cases[] = {{0, 50, 90}, {0, -50, 270}, {-50, 0, 0}, {50, 0, 180}};
    for (const auto& c : cases) {
        PointAt(c.x, c.y);
        Frame();
        dial->ProcessInput();
        EXPECT_NEAR(dial->GetAngle(), c.angle, 1e-3f) << c.x << "," << c.y;
    }
    EXPECT_NEAR(WrapDegrees(-30.0f), 330.0f, 1e-4f);
    EXPECT_NEAR(WrapDegrees(725.0f), 5.0f, 1e-4f);
}

TEST_F(WidgetTest, ZoomerSnapsToTheOverviewThenZoomsToTheClickedPoint)
{
    auto* zoomer = new cZoomer(cNameId("map"), mRoot);
    zoomer->Update(0.016f);
    zoomer->UpdateWorldState(true, true);
    EXPECT_FALSE(zoomer->IsAnimating());
    EXPECT_EQ(zoomer->GetScale(), cZoomer::kOverviewScale);
    EXPECT_EQ(zoomer->GetTransform().GetLocalMatrix().GetTranslation(), cVector3(0, 0, 0));
    EXPECT_TRUE(zoomer->ZoomOut(cFunctorRef())) << "already in the overview";

    // The content point (512, 384) shows at (240, 160) of the overview.
    int ended = 0;
    EXPECT_FALSE(zoomer->ZoomIn(cVector3(240, 160, 0), MakeHandler([&](cSceneObject*) { ++ended; })));
    EXPECT_NEAR(zoomer->GetTarget().x, -272.0f, 1e-3f);
    EXPECT_NEAR(zoomer->GetTarget().y, -224.0f, 1e-3f);
    for (int i = 0; i < 3; ++i) {
        zoomer->Update(0.1f);
        zoomer->UpdateWorldState(false, false);
    }
    EXPECT_FALSE(zoomer->IsAnimating());
    EXPECT_EQ(zoomer->GetScale(), cZoomer::kFullScale);
    const cVector3 shown = Vec3TransformCoord(cVector3(512, 384, 0), zoomer->GetTransform().GetWorldMatrix());
    EXPECT_NEAR(shown.x, 240.0f, 1e-2f);
    EXPECT_NEAR(shown.y, 160.0f, 1e-2f);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(zoomer->ZoomIn(cVector3(), cFunctorRef())) << "refused while zoomed";

    // Panning never leaves the content.
    auto translation = [zoomer] { return zoomer->GetTransform().GetLocalMatrix().GetTranslation(); };
    PointAt(100, 100);
    Press();
    zoomer->ProcessInput();
    PointAt(-2000, -2000); // drags the content left and down
    Frame();
    zoomer->ProcessInput();
    zoomer->UpdateWorldState(false, false);
    EXPECT_NEAR(translation().x, -544.0f, 1e-3f);
    EXPECT_NEAR(translation().y, -448.0f, 1e-3f);
    PointAt(5000, 5000);
    Frame();
    zoomer->ProcessInput();
    zoomer->UpdateWorldState(false, false);
    EXPECT_EQ(translation().x, 0.0f);
    EXPECT_EQ(translation().y, 0.0f);
    Release();
    Frame(0.5f); // the pan press is no part of the double click

    // A double click while zoomed zooms out to the origin.
    Press();
    Release();
    Press();
    zoomer->ProcessInput();
    EXPECT_TRUE(zoomer->IsAnimating());
    EXPECT_TRUE(zoomer->IsOverview());
    for (int i = 0; i < 3; ++i) {
        zoomer->Update(0.1f);
        zoomer->UpdateWorldState(false, false);
    }
    EXPECT_EQ(zoomer->GetScale(), cZoomer::kOverviewScale);
    EXPECT_EQ(translation().x, 0.0f);
    EXPECT_EQ(translation().y, 0.0f);
}
