/*
 * Turns a pointer drag into an integer and shows that integer as a knob position. OnLoad has to
 * run first, as it finds the knob and measures the range that both directions of the conversion
 * use. ProcessInput maps the pointer to a value, and SetValue, which the properties share, clamps
 * it, shifts the knob, poses the clip and fires the event.
 */
#include "game_scene/source/slider.h"

#include "basic/source/property_registration.h"
#include "game_scene/source/game_scene.h"
#include "game_scene/source/model_component.h"
#include "game_scene/source/mouse_button.h"

#include <algorithm>
#include <cmath>

namespace {

const cNameId& GetRollClip()
{
    static const cNameId id("roll");
    return id;
}

} // namespace

const cNameId& GetSliderTypeKey()
{
    static const cNameId id("slider");
    return id;
}

cSlider::cSlider(cNameId name, cSceneObject* parent) : cSceneObject(name, parent)
{
    SetComponent(std::make_unique<cModelComponent>(this));
    cPropertyTable& table = GetProperties();
    RegisterBoolProperty(table, "vertical", &mVertical);
    RegisterIntMethodProperty(table, "min", this, &cSlider::GetMin, &cSlider::SetMin);
    RegisterIntMethodProperty(table, "max", this, &cSlider::GetMax, &cSlider::SetMax);
    RegisterIntMethodProperty(table, "cur", this, &cSlider::GetCur, &cSlider::SetValue);
}

void cSlider::OnLoad()
{
    static const cNameId object("object");
    cBoundingBox track = GetCollision().GetLocalBox();
    // Cleared first so that a repeated load keeps no earlier knob. If several children match, the
    // last one wins.
    mButton = nullptr;
    for (cSceneObject* child : GetChildList().GetChildren()) {
        const cPropertyRef kind = child->GetProperties().Find(object);
        const std::string text = kind ? kind.ToString() : std::string();
        if (text == "button")
            mButton = child;
        else if (text == "track")
            track = child->GetCollision().GetLocalBox();
    }
    if (mButton) {
        const cBoundingBox& button = mButton->GetCollision().GetLocalBox();
        // With a track from x 0 to 200 and a knob from -10 to 10, the start is 0 + 10 = 10 and the
        // size is 200 - 20 + 20 = 200.
        mRangeStart = track.min + button.max;
        mRangeSize.x = (track.max.x - track.min.x) - (button.max.x - button.min.x) + 20.0f;
        mRangeSize.y = (track.max.y - track.min.y) - (button.max.y - button.min.y) + 20.0f;
        mRangeSize.z = (track.max.z - track.min.z) + 20.0f;
    }
    // Stopped at once, so the clip does not run with time; SetValue sets its position.
    GetControllers().Play(GetRollClip());
    GetControllers().Stop(GetRollClip());
}

float cSlider::Fraction() const
{
    // Equal bounds would divide by zero below.
    if (mMax == mMin)
        return 0.0f;
    // The subtractions are done in double because the distance between two int32_t bounds can
    // overflow an int32_t.
    return float(double(mCur) - double(mMin)) / float(double(mMax) - double(mMin));
}

void cSlider::SetValue(const int32_t& value)
{
    if (!mButton)
        return;
    // Bounds given the wrong way round clamp to min, as max(min, ...) does.
    mCur = std::max(mMin, std::min(value, mMax));
    const float f = Fraction();
    const cVector3 offset = mVertical ? cVector3(0.0f, f * mRangeSize.y, 0.0f) : cVector3(f * mRangeSize.x, 0.0f, 0.0f);
    cTransformNode& button = mButton->GetTransform();
    // The knob moves by the change since the last call, so its loaded position stays the zero
    // point. With a size of 200 and bounds 0 to 100, going from 25 to 75 moves it by 150 - 50 =
    // 100.
    const cVector3 move = offset - mButtonOffset;
    button.SetWorldMatrix(button.GetWorldMatrix() * MatrixTranslation(move.x, move.y, move.z));
    mButtonOffset = offset;
    GetControllers().SetPosition(GetRollClip(), f);
    // Fired last, so handlers see the new value and knob position, and fired even when the value
    // did not change.
    FireEvent(cNameId("on_change"));
}

void cSlider::SetMin(const int32_t& value)
{
    mMin = value;
    // The same value can need a new knob position: with cur 50 and max 100, raising min from 0 to
    // 25 takes the fraction from 0.5 to 0.33.
    SetValue(mCur);
}

void cSlider::SetMax(const int32_t& value)
{
    mMax = value;
    // Lowering max below cur pulls cur down with it, and raising max again does not bring the old
    // value back.
    SetValue(mCur);
}

bool cSlider::ProcessInput()
{
    // Only a press that begins on the slider drags it: a pointer that comes
    // over it and presses in one frame, or presses elsewhere after a drag,
    // leaves the value alone. The drag holds the input until the release.
    // The knob counts as the slider: at either end half of it overhangs the
    // track, and a player grabs the knob where it is drawn.
    const cMouseButton mouse = ReadPrimaryButton();
    const auto hit = [](cSceneObject* object) {
        return object && object->GetCollision().HitTest(object->GetTransform().GetLocalMouseRay());
    };
    const bool dragging = mouse.pressed ? hit(this) || hit(mButton) : mDragging && mouse.down;
    // Capture changes only when a drag starts or ends, not on each frame of it.
    if (dragging != mDragging) {
        mDragging = dragging;
        SetInputCapture(dragging);
    }
    if (!mDragging)
        return false;
    const cVector3 point = cGameScene::GetInstance()->GetMouseRay().origin -
                           GetTransform().GetWorldMatrix().GetTranslation() - mRangeStart;
    const float along = mVertical ? point.y : point.x;
    const float size = mVertical ? mRangeSize.y : mRangeSize.x;
    // Guards the division below and keeps the range given to std::clamp ordered.
    if (size <= 0.0f)
        return false;
    const float clamped = std::clamp(along, 0.0f, size);
    // The fraction is dropped: with a size of 200 and bounds 0 to 100, a pointer at 151 gives 75.5
    // and so 75.
    const int32_t value = mMin + int32_t(std::trunc(double(clamped) * (double(mMax) - double(mMin)) / double(size)));
    // Holding the pointer still therefore does not fire the event again.
    if (value != mCur)
        SetValue(value);
    return false;
}
