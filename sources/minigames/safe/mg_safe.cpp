/*
 * Runs a dial puzzle in which dragging changes a free angle and each update derives what is shown
 * from that angle cut down to a step. The constructor looks up the four parts and fills the queue
 * of targets only if they are all there; input and updates check for that first. In an update the
 * distance to the front target drives the hold timer, which may remove that target, and then the
 * graph. An empty queue wins once.
 */
#include "sources/minigames/safe/mg_safe.h"

#include "game_scene/source/game_scene.h"
#include "graphics/source/directx/win32_input.h"
#include "sources/input_codes.h"
#include "sources/minigames/mini_game_registry.h"
#include "sources/minigames/missing_part.h"

#include <cmath>
#include <string>

namespace {

constexpr float kDragFactor = 0.5f;
constexpr float kStep = 10.0f;
constexpr float kDegreesToRadians = 3.1415927f / 180.0f;
constexpr float kLowGraph = 0.5f;

float Length(const cVector3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// The object's world matrix scaled to (its x scale, y, its z scale), in
// place.
void SetGraphHeight(cSceneObject* graph, float y)
{
    // The lengths of rows 0 and 2 are the present x and z scales, so repeated calls replace the
    // height instead of multiplying it. Any rotation is dropped.
    const cMatrix& world = graph->GetTransform().GetWorldMatrix();
    const cVector3 at = world.GetTranslation();
    cMatrix scaled = MatrixScaling(Length(world.GetRow3(0)), y, Length(world.GetRow3(2)));
    scaled(3, 0) = at.x;
    scaled(3, 1) = at.y;
    scaled(3, 2) = at.z;
    graph->GetTransform().SetWorldMatrix(scaled);
}

bool IsMouseDown()
{
    return cWin32Input::GetInstance()->GetState(kMouseDevice).current[0] != 0;
}

} // namespace

cMgSafe::cMgSafe(cNameId name, cSceneObject* parent) : cMiniGame(name, parent, true)
{
    mSwitcher = FindNeededChild(*this, "switcher");
    mSwitcherShadow = FindNeededChild(*this, "switcher_shadow");
    mMicrophone = FindNeededChild(*this, "microphone");
    mGraph = FindNeededChild(*this, "graph_uv_dynamics");
    const struct {
        const cSceneObject* part;
        const char* message;
    } parts[] = {
        {mSwitcher, "Не найден объект switcher!"},
        {mSwitcherShadow, "Не найден объект switcher_shadow!"},
        {mMicrophone, "Не найден объект microphone!"},
        {mGraph, "Не найден объект graph_parent_scale_control!"},
    };
    // The first missing part ends the constructor with mComplete still false, which keeps Drag and
    // Update away from the null pointers.
    for (const auto& part : parts) {
        if (!part.part) {
            ShowMissingPart("Message", part.message);
            return;
        }
    }
    mComplete = true;
    SetGraphHeight(mGraph, kLowGraph);
    mMicrophone->PlayAnimation(cNameId("microphone_in"));
    // Multiples of ten, as Snapped returns: a target of 45 could never come to distance 0.
    mTargets = {40, 280, 110};
}

cMgSafe::~cMgSafe() = default;

int cMgSafe::Snapped(float angle)
{
    // The cast cuts toward zero and does not round: 47.9 gives 40, and 359 gives 350.
    return static_cast<int>(angle / kStep) * static_cast<int>(kStep);
}

float cMgSafe::WrapAngle(float angle)
{
    if (!std::isfinite(angle))
        return 0.0f;
    // fmod keeps the sign, so -30 stays -30 here and becomes 330 below.
    angle = std::fmod(angle, 360.0f);
    if (angle < 0.0f)
        angle += 360.0f;
    // A tiny negative angle rounds up to 360 itself.
    return angle >= 360.0f ? 0.0f : angle;
}

bool cMgSafe::ProcessInput()
{
    if (mComplete)
        Drag();
    return cWindow::ProcessInput();
}

void cMgSafe::Drag()
{
    // A press restarts the measuring; otherwise the first move would include the way the cursor
    // went since the last drag.
    if (IsMousePressed())
        mLastMouse = MousePoint();
    if (!IsMouseDown())
        return;
    const cVector3 dial = mSwitcher->GetTransform().GetWorldMatrix().GetTranslation();
    const cVector3 mouse = MousePoint();
    // Dragging clockwise around the dial turns it up, whichever side the
    // cursor is on.
    const float h = dial.y < mLastMouse.y ? -1.0f : 1.0f;
    // The signs depend on where the cursor was before this move. With its y above the dial's, 20
    // units toward greater x change the angle by -10; with its x above the dial's, 20 units toward
    // greater y add 10.
    const float v = dial.x < mLastMouse.x ? 1.0f : -1.0f;
    SetAngle(mAngle + kDragFactor * h * (mouse.x - mLastMouse.x) + kDragFactor * v * (mouse.y - mLastMouse.y));
    mLastMouse = mouse;
}

void cMgSafe::Update(float dt)
{
    if (mComplete) {
        // Waiting until nothing plays lets "microphone_in" from the constructor finish before the
        // loop starts.
        if (!mMicrophone->GetControllers().IsAnyPlaying())
            mMicrophone->PlayAnimation(cNameId("microphone_loop"));
        const int snapped = Snapped(mAngle);
        // No wrap-around: 350 and 40 are 310 apart.
        const int distance = mTargets.empty() ? kNoTarget : std::abs(mTargets.front() - snapped);
        // This may remove the front target, but the graph still uses the old distance until the
        // next update. The test for an empty queue comes afterwards, so the last target wins in
        // the same update.
        StepTarget(distance, dt);
        ShowGraph(distance);
        if (mTargets.empty() && !mOpened) {
            Win();
            mOpened = true;
        }
        TurnDial(snapped);
    }
    cWindow::Update(dt);
}

void cMgSafe::StepTarget(int distance, float dt)
{
    // A negative timer means the dial is off the target. Leaving the step even briefly discards
    // the time held so far.
    if (distance != 0)
        mLightTimer = -1.0f;
    else if (mLightTimer < 0.0f)
        mLightTimer = 0.0f;
    if (mLightTimer < 0.0f)
        return;
    if (!GetControllers().IsPlaying(cNameId("LED_red")))
        PlayAnimation(cNameId("LED_red"));
    mLightTimer += dt;
    if (mLightTimer >= kHoldSeconds && !mTargets.empty()) {
        mTargets.pop_front();
        mLightTimer = -1.0f;
        // Counted after the removal: two targets left play "LED_loop1", none left "LED_loop3".
        PlayAnimation(cNameId("LED_loop" + std::to_string(3 - int(mTargets.size()))));
    }
}

void cMgSafe::ShowGraph(int distance)
{
    // Distance 0 gives height 1.5 and green 0, distance 30 gives 1.0 and 0.5, and 60 or more,
    // kNoTarget included, gives 0.5 and 1.
    const float v = (1.0f - std::min(float(distance) / kGraphReach, 1.0f)) + kLowGraph;
    SetGraphHeight(mGraph, v);
    mGraph->GetTransform().SetLocalColor({1.0f, 1.5f - v, 0.0f, 1.0f});
}

void cMgSafe::TurnDial(int snapped)
{
    for (cSceneObject* dial : {mSwitcher, mSwitcherShadow}) {
        const cVector3 at = dial->GetTransform().GetWorldMatrix().GetTranslation();
        // Built anew from the angle, so turns do not add up from update to update; the position
        // must be put back because the rotation matrix has none.
        cMatrix turned = MatrixRotationZ(float(snapped) * kDegreesToRadians);
        turned(3, 0) = at.x;
        turned(3, 1) = at.y;
        turned(3, 2) = at.z;
        dial->GetTransform().SetWorldMatrix(turned);
    }
}
