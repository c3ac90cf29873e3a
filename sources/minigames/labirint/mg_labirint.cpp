/*
 * Steers a figure toward the cursor through a mask of free, goal and wall cells. ProcessInput
 * stores the mouse point, and Update cuts the frame into short strides, each of which probes the
 * mask around the heading, bends the heading away from walls and hands it to the walker. The
 * walker's position feeds the next stride.
 */
#include "sources/minigames/labirint/mg_labirint.h"

#include "game_scene/source/game_scene.h"
#include "sources/minigames/mask_picture.h"
#include "sources/minigames/mini_game_registry.h"
#include "sources/minigames/missing_part.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kProbeStep = 0.0625f;
constexpr float kWallWeight = 1.01f;

// The cell a coordinate falls in, truncated toward zero.
int32_t CellOf(float v)
{
    return static_cast<int32_t>(v);
}

} // namespace

cMgLabirint::cMgLabirint(cNameId name, cSceneObject* parent)
    : cMiniGame(name, parent, true), mWalker(FindNeededChild(*this, "lily")),
      mMask(size_t(kMaskSize) * kMaskSize, kFree)
{
    cMaskPicture picture;
    if (picture.Read("mg_labyrinth_mask"))
        ReadMask(picture);
}

void cMgLabirint::ReadMask(const cMaskPicture& picture)
{
    const int32_t columns = std::min<int32_t>(kMaskSize, int32_t(picture.GetWidth()));
    const int32_t rows = std::min<int32_t>(kMaskSize, int32_t(picture.GetHeight()));
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c) {
            const uint8_t* p = picture.Pixel(c, r);
            // Neither low bit set gives a free cell, one gives the goal and both give a wall:
            // bytes 255 and 0 add up to 1, the goal.
            if (p)
                mMask[size_t(r) * kMaskSize + size_t(c)] = uint8_t((p[2] & 1) + (p[0] & 1));
        }
}

cMgLabirint::Cell cMgLabirint::At(int32_t column, int32_t row) const
{
    if (column < 0 || row < 0 || column >= kMaskSize || row >= kMaskSize)
        return kWall;
    return Cell(mMask[size_t(row) * kMaskSize + size_t(column)]);
}

bool cMgLabirint::ProcessInput()
{
    mMouse = cGameScene::GetInstance()->GetMouseRay().origin;
    return cWindow::ProcessInput();
}

void cMgLabirint::Update(float dt)
{
    // A long frame (up to half a second after a stall) walked as one stride
    // would carry the figure through a wall thinner than it, past where the
    // probes feel; it is walked in short steps instead.
    float left = dt;
    // The body runs at least once, so a frame with dt 0 still updates the steering and the walk
    // clip. A frame of 0.05 seconds is walked as 0.033 and then 0.017.
    do {
        const float step = std::min(left, kLongestStepSeconds);
        Walk(step);
        left -= step;
    } while (left > 0.0f);
    cWindow::Update(dt);
}

void cMgLabirint::Walk(float dt)
{
    const cVector3 p = mWalker.GetPosition();
    cVector3 s{mMouse.x - p.x, mMouse.y - p.y, 0.0f};
    // This close to the cursor the heading stays unnormalised and tiny, which the test further
    // down takes as standing still.
    if (Vec3Length(s) > 0.1f) {
        s *= 1.0f / Vec3Length(s);
        cVector3 r{0.0f, 0.0f, 0.0f};
        float k = 1.0f;
        for (int32_t i = -kProbeHalfCount; i <= kProbeHalfCount; ++i) {
            // The 33 probes lie 5.625 degrees apart; i = 16 gives a full quarter turn to one side.
            const float a = float(i) * kHalfPi * kProbeStep;
            const cVector3 q{s.x * std::cos(a) - s.y * std::sin(a), s.x * std::sin(a) + s.y * std::cos(a), 0.0f};
            const int32_t column = CellOf(p.x) + CellOf(kProbeReach * q.x);
            const int32_t row = CellOf(p.y) + CellOf(kProbeReach * q.y);
            if (At(column, row) == kWall) {
                // The cosine weighs a wall straight ahead fully and one at the side hardly at all,
                // so the figure can walk along a wall.
                r -= q * std::cos(a);
                k += 1.0f;
            }
        }
        if (At(CellOf(p.x), CellOf(p.y)) == kGoal && !mWonMaze) {
            Win();
            mWonMaze = true;
        }
        r *= k;
        const float length = Vec3Length(r);
        if (length > 0.0001f)
            r *= 1.0f / length;
        // Slightly more than 1 makes a wall win over the heading: head-on, (1, 0) plus 1.01 times
        // (-1, 0) leaves (-0.01, 0), whose square 0.0001 is below the walking threshold.
        s += r * kWallWeight;
    }
    const float moving = s.x * s.x + s.y * s.y;
    if (!mWalking && moving > 0.01f) {
        PlayAnimation(cNameId("walk"));
        mWalking = true;
    } else if (mWalking && moving < 0.01f) {
        GetControllers().Stop(cNameId("walk"));
        mWalking = false;
    }
    mWalker.SetDirection(s.x, s.y, s.z);
    mWalker.Step(dt, mMouse.x - p.x > -1.0f);
}
