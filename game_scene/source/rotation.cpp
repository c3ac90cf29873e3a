/*
 * Turns mouse movement around an object's pivot into an angle and shows it by setting the position
 * of the motion clip. OnLoad records the rest direction, a press in ProcessInput claims the drag,
 * and Drag runs while the button is held. The claim is one pointer shared by all controls, so
 * constructing a control also ends a drag in progress.
 */
#include "game_scene/source/rotation.h"

#include "basic/source/property_registration.h"
#include "game_scene/source/effect_sound.h"
#include "game_scene/source/game_scene.h"
#include "game_scene/source/model_component.h"
#include "game_scene/source/motion_controller.h"
#include "game_scene/source/mouse_button.h"

#include <algorithm>
#include <cmath>

namespace {

// Main thread only, like the input pass that sets it.
cRotation* gActive = nullptr;

constexpr float kDegreesPerRadian = 57.2957763671875f;

const cNameId& GetRotateClip()
{
    static const cNameId id("rotate");
    return id;
}

float WorldZ(const cSceneObject& object)
{
    return object.GetTransform().GetWorldMatrix()(3, 2);
}

} // namespace

float WrapDegrees(float a)
{
    // std::fmod keeps the sign of its first argument, so negative angles are mirrored: -90 gives
    // 360 - 90 = 270, while 450 gives 90.
    if (a < 0.0f)
        return 360.0f - std::fmod(-a, 360.0f);
    return std::fmod(a, 360.0f);
}

const cNameId& GetRotationTypeKey()
{
    static const cNameId id("rotation");
    return id;
}

cRotation* cRotation::GetActive()
{
    return gActive;
}

cRotation::cRotation(cNameId name, cSceneObject* parent) : cSceneObject(name, parent)
{
    SetComponent(std::make_unique<cModelComponent>(this));
    cPropertyTable& table = GetProperties();
    RegisterFloatProperty(table, "angle", &mAngle);
    RegisterBoolProperty(table, "ring", &mRing);
    RegisterTextMethodProperty(table, "release_snd", this, nullptr, &cRotation::SetReleaseSound);
    gActive = nullptr;
}

cRotation::~cRotation()
{
    if (gActive == this)
        gActive = nullptr;
}

void cRotation::SetReleaseSound(const std::string& name)
{
    mReleaseSound.Assign(name);
}

void cRotation::OnLoad()
{
    GetControllers().Play(GetRotateClip());
    GetControllers().Stop(GetRotateClip());
    // The matrix and the box must be current before the reference is taken. It runs from the box
    // centre to the pivot; Drag negates it to get the direction in which the object points at
    // rest.
    UpdateWorldState(true, true);
    GetCollision().UpdateWorldBox();
    const cBoundingBox& box = GetCollision().GetWorldBox();
    mReference = GetTransform().GetWorldMatrix().GetTranslation() - (box.min + box.max) * 0.5f;
    mAngle = 0.0f;
    GetProperties().SetString("filter", "true");
}

void cRotation::Drag(const cVector3& mouse)
{
    const cVector3 world = GetTransform().GetWorldMatrix().GetTranslation();
    const cVector3 v = Vec3Normalized(cVector3(mouse.x - world.x, mouse.y - world.y, 0.0f));
    const cVector3 r = Vec3Normalized(cVector3(-mReference.x, -mReference.y, 0.0f));
    const float cross = v.y * r.x - r.y * v.x;
    // Rounding can push the dot product of two unit vectors just past 1, where std::acos would
    // return NaN.
    const float d = std::clamp(Vec3Dot(v, r), -1.0f, 1.0f);
    float delta = std::acos(d) * kDegreesPerRadian;
    cController* motion = GetMotion();
    if (mRing) {
        // The arc cosine has no sign, so the cross product supplies it. For r = (1, 0) and v = (0,
        // 1) cross is 1 and delta becomes -90; from a press angle of 30 that wraps to 300. mAngle
        // is left alone, because delta is the whole sweep since the press and not a step.
        if (cross > 0.0f)
            delta = -delta;
        const float a = WrapDegrees(mAngle + delta);
        if (motion)
            motion->SetPosition(std::clamp(a / 360.0f, 0.0f, 1.0f));
    } else {
        if (cross >= 0.0f)
            delta = -delta;
        // Here delta is measured from the rest direction, so it replaces the angle: -90 becomes
        // 270 and the clip goes to 0.75.
        mAngle = WrapDegrees(delta);
        if (motion)
            motion->SetPosition(std::clamp(mAngle / 360.0f, 0.0f, 1.0f));
    }
    mLastPoint = mouse;
}

bool cRotation::ProcessInput()
{
    const cMouseButton mouse = ReadPrimaryButton();
    const cVector3 point = cGameScene::GetInstance()->GetMouseRay().origin;
    if (mouse.pressed) {
        const bool hit = GetCollision().HitTest(GetTransform().GetLocalMouseRay());
        // A nearer control may take the drag from one that claimed it earlier: after a hit at z 5,
        // one at z 2 takes over, and one at z 3 then does not.
        if (hit && (!gActive || WorldZ(*this) < WorldZ(*gActive))) {
            cController* motion = GetMotion();
            const float duration = motion ? motion->GetDuration() : 0.0f;
            // The drag resumes from where the clip stands: time 0.5 of a 2 second clip is 90
            // degrees. Without a clip or with zero duration it starts at 0, which also avoids the
            // division.
            mAngle = duration > 0.0f ? motion->GetTime() / duration * 360.0f : 0.0f;
            mLastPoint = point;
            gActive = this;
            // In ring mode the grabbed point becomes the zero direction, so the ring does not jump
            // to the mouse when pressed.
            if (mRing)
                mReference = GetTransform().GetWorldMatrix().GetTranslation() - point;
        } else if (gActive == this) {
            gActive = nullptr;
        }
    }
    if (gActive != this)
        return false;
    if (mouse.down) {
        Drag(point);
    } else {
        PlayEffectSound(mReleaseSound);
        gActive = nullptr;
    }
    return false;
}
