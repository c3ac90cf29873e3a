/*
 * Lets the cursor herd frogs onto lily pads. Update runs three passes over the shared frog and pad
 * arrays: Scare gives a resting frog near the cursor a target, Jump slides it there, and Settle
 * fixes it to a free pad of its colour. A frog's progress links the passes, and clearing its
 * active flag takes it out of all three. Once no pad is free, the game is won.
 */
#include "sources/minigames/frogs/mg_frogs.h"

#include "graphics/source/directx/matrix.h"
#include "sound/source/dsound/snd.h"
#include "sources/game.h"
#include "sources/location/game_location.h"
#include "sources/minigames/mini_game_registry.h"
#include "sources/minigames/missing_part.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kSpiralStep = 0.08726647f; // 5 degrees
constexpr float kSpiralStart = 40.0f;
constexpr float kSpiralGrowth = 5.0f;

cVector3 Position(const cSceneObject* object)
{
    // Dropping z lets frogs, pads and the cursor be compared in the plane, whatever depth each is
    // drawn at.
    const cVector3 at = object->GetTransform().GetWorldMatrix().GetTranslation();
    return {at.x, at.y, 0.0f};
}

float Distance(const cVector3& a, const cVector3& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

cVector3 Normalised(const cVector3& v)
{
    const float length = Vec3Length(v);
    // A vector too short to have a direction is returned as it is, which avoids a division by
    // zero.
    return length > 0.0001f ? v * (1.0f / length) : v;
}

// Keeps the object's turn and moves it to (x, y, z).
void PlaceAt(cSceneObject* object, float x, float y, float z)
{
    cMatrix m = object->GetTransform().GetWorldMatrix();
    m.SetTranslation({x, y, z});
    object->GetTransform().SetWorldMatrix(m);
}

cGameLocation* CurrentLocation()
{
    cGame* game = cGame::GetGame();
    return game ? game->GetCurrentLocation() : nullptr;
}

} // namespace

cMgFrogs::cMgFrogs(cNameId name, cSceneObject* parent) : cMiniGame(name, parent, true)
{
    // Both name lists start with the three green ones; the i < 3 tests below rely on that order.
    static const char* const kFrogNames[kFrogCount] = {"frog_green1", "frog_green2", "frog_green3", "frog_red1",
                                                       "frog_red2"};
    static const char* const kPadNames[kPadCount] = {"circle_green1", "circle_green2", "circle_green3", "circle_red1",
                                                     "circle_red2"};
    for (size_t i = 0; i < kFrogCount; ++i) {
        Frog& frog = mFrogs[i];
        frog.object = FindNeededChild(*this, kFrogNames[i]);
        frog.green = i < 3;
        // Where it sits is where it last aimed: spots are kept clear of it.
        if (frog.object)
            frog.start = frog.target = Position(frog.object);
    }
    for (size_t i = 0; i < kPadCount; ++i) {
        Pad& pad = mPads[i];
        pad.object = FindNeededChild(*this, kPadNames[i]);
        pad.green = i < 3;
        if (cSceneObject* sitting = FindChild((std::string(kPadNames[i]) + "_frog").c_str()))
            sitting->SetVisible(false);
    }
}

bool cMgFrogs::ProcessInput()
{
    return cWindow::ProcessInput();
}

void cMgFrogs::Show()
{
    cMiniGame::Show();
    // The base Show stops all music for a muting game, which this one is, so the track has to
    // start after it.
    cSnd::GetInstance()->GetMusic().Play(cSndResourceHandle("lily_room"), true);
    if (cGameLocation* location = CurrentLocation())
        location->AddAmbient("classroom", 0.0f, 0.0f);
}

void cMgFrogs::Hide()
{
    if (cGameLocation* location = CurrentLocation())
        location->RemoveAmbient("classroom");
    cMiniGame::Hide();
}

cVector3 cMgFrogs::WallPush(const cVector3& p)
{
    // Each edge pushes inward by the depth past its line over 100: x = 60 gives +0.4, x = 944
    // gives -0.2. After normalising, depth only matters for the balance between the two axes in a
    // corner.
    const cVector3 push{std::max(100.0f - p.x, 0.0f) / 100.0f - std::max(p.x - 924.0f, 0.0f) / 100.0f,
                        std::max(170.0f - p.y, 0.0f) / 100.0f - std::max(p.y - 668.0f, 0.0f) / 100.0f, 0.0f};
    return Normalised(push);
}

cVector3 cMgFrogs::FindFreeSpot(const cVector3& point, size_t frog) const
{
    const auto isFree = [this, frog](const cVector3& spot) {
        for (size_t i = 0; i < kFrogCount; ++i)
            if (i != frog && Distance(spot, mFrogs[i].target) < kFrogSpacing)
                return false;
        return true;
    };
    float angle = 0.0f;
    float radius = kSpiralStart;
    cVector3 spot = point;
    // The point itself is tried first, then circles from radius 40 in 5-degree steps, each turn 5
    // wider. The search ends because only the four other targets block spots and the radius keeps
    // growing.
    while (!isFree(spot)) {
        spot = {point.x + std::sin(angle) * radius, point.y + std::cos(angle) * radius, 0.0f};
        angle += kSpiralStep;
        if (angle > kTwoPi) {
            radius += kSpiralGrowth;
            angle -= kTwoPi;
        }
    }
    return spot;
}

float cMgFrogs::JumpAngle(const cVector3& direction)
{
    // Rounding can push a unit component past 1, where acos has no value.
    const float angle = std::acos(std::clamp(direction.y, -1.0f, 1.0f));
    // The arc cosine gives only the size of the turn, so the sign comes from x: direction (1, 0)
    // gives minus a quarter turn, (-1, 0) plus a quarter turn.
    return direction.x > 0.0f ? -angle : angle;
}

void cMgFrogs::Update(float dt)
{
    // The order matters: a frog scared now starts its jump in the same frame, and pads are tested
    // against the places just set.
    Scare();
    Jump(dt);
    Settle();
    const bool anyFree = std::any_of(mPads.begin(), mPads.end(), [](const Pad& pad) { return pad.free; });
    // The flag keeps Win to a single call, since the pads stay taken in later frames.
    if (!anyFree && !mWonFrogs) {
        mWonFrogs = true;
        Win();
    }
    cWindow::Update(dt);
}

void cMgFrogs::Scare()
{
    const cVector3 mouse{MouseX(), MouseY(), 0.0f};
    for (size_t i = 0; i < kFrogCount; ++i) {
        Frog& frog = mFrogs[i];
        // A frog already in the air keeps its course; only a resting one, with negative progress,
        // can be scared.
        if (!frog.object || !frog.active || frog.progress >= 0.0f)
            continue;
        const cVector3 at = Position(frog.object);
        const cVector3 d = mouse - at;
        if (Vec3Length(d) >= kScareRadius)
            continue;
        const cVector3 flee = Normalised(d) * -1.0f;
        // The wall counts double so that it beats the cursor. With the cursor just left of a frog
        // at the right edge, flee is (1, 0) and the push (-2, 0), so the frog jumps left, back
        // toward the pond.
        const cVector3 direction = Normalised(WallPush(at) * 2.0f + flee);
        frog.start = at;
        // Setting the target here reserves the spot at once, so frogs handled later in this loop
        // keep clear of it.
        frog.target = FindFreeSpot(at + direction * kJumpLength, i);
        frog.progress = 0.0f;
        frog.object->PlayAnimation(cNameId("frog_jump"));
    }
}

void cMgFrogs::Jump(float dt)
{
    for (Frog& frog : mFrogs) {
        if (!frog.object || !frog.active || frog.progress < -0.000001f)
            continue;
        // A finished jump goes back to resting, and the next scare starts from wherever the object
        // then stands.
        if (frog.progress >= 1.0f) {
            frog.progress = -1.0f;
            continue;
        }
        const cVector3 direction = Normalised(frog.target - frog.start);
        // The root makes the jump start fast and end slowly: at a quarter of the time the frog is
        // already halfway.
        const float t = std::sqrt(frog.progress);
        cMatrix m = MatrixRotationZ(JumpAngle(direction));
        m.SetTranslation(
            {(1.0f - t) * frog.start.x + t * frog.target.x, (1.0f - t) * frog.start.y + t * frog.target.y, kFrogZ});
        frog.object->GetTransform().SetWorldMatrix(m);
        frog.progress += dt / kJumpSeconds;
    }
}

void cMgFrogs::Settle()
{
    for (Frog& frog : mFrogs) {
        if (!frog.object || !frog.active)
            continue;
        for (Pad& pad : mPads) {
            if (!pad.object || !pad.free || pad.green != frog.green)
                continue;
            // Progress is not checked, so a frog passing over a fitting pad in mid-jump settles
            // there too.
            if (Distance(Position(frog.object), Position(pad.object)) < kPadReach) {
                SettleOn(frog, pad);
                break; // a settled frog takes one pad and stays there
            }
        }
    }
}

void cMgFrogs::SettleOn(Frog& frog, Pad& pad)
{
    cSnd::GetInstance()->GetEffects().Play(cSndResourceHandle("frog"), false);
    pad.object->SetVisible(false);
    pad.free = false;
    // The pad's name leads to its companions: circle_red1 shows circle_red1_frog, and
    // p_circle_red1 plays circle_red1_anim.
    const std::string name = pad.object->GetName().GetString();
    if (cSceneObject* sitting = FindChild((name + "_frog").c_str()))
        sitting->SetVisible(true);
    frog.active = false;
    const cVector3 at = Position(pad.object);
    PlaceAt(frog.object, at.x, at.y, kFrogZ);
    if (cSceneObject* effect = FindChild(("p_" + name).c_str()))
        effect->PlayAnimation(cNameId((name + "_anim").c_str()));
}
