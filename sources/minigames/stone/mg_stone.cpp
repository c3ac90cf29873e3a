/*
 * Turns cursor movement into a trail and judges it against a grid of cells read from a picture.
 * ProcessInput() starts a trail on the stone, moves mMouse and lets FollowTrack() test the cells
 * passed, which ends the trail or wins. Update() works from the same mMouse: it slides the quads
 * along the trail, wipes a trail that meets itself and otherwise lengthens it. Quad k belongs to
 * timer k, so StopDrawing() empties both lists together with the points.
 */
#include "sources/minigames/stone/mg_stone.h"

#include "basic/source/random.h"
#include "game_scene/source/game_scene.h"
#include "sources/minigames/curve_math.h"
#include "sources/minigames/mask_picture.h"
#include "sources/minigames/mini_game_registry.h"
#include "sources/minigames/missing_part.h"
#include "sources/objects/mouse_box.h"
#include "sources/objects/quad_render.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTrailDepth = -800.0f;
constexpr int kFirstQuadMs = 400;
constexpr float kSpinPerSecond = 2.0f;
constexpr float kMaxSpin = 3.14159f;
constexpr float kMaxQuadSize = 1.8f;

} // namespace

cMgStone::cMgStone(cNameId name, cSceneObject* parent) : cMiniGame(name, parent, true)
{
    mStart = FindRequiredChild(*this, "clickstart");
    const cSceneObject* source = FindRequiredChild(*this, "sourcefx");
    mTrailQuads = new cQuadRender(source ? source->GetName() : cNameId("sourcefx"), this);
    const cVector3 at = GetTransform().GetWorldMatrix().GetTranslation();
    mTrailQuads->GetTransform().SetWorldMatrix(MatrixTranslation(at.x, at.y, kTrailDepth));
    mMouse = mTrailQuads->GetTransform().GetWorldMatrix().GetTranslation();

    cMaskPicture picture;
    if (picture.Read("mg_stone_mask")) {
        // A smaller picture leaves the rest of the mask off the track.
        mMask.assign(size_t(kMaskWidth) * kMaskHeight, 0);
        for (int r = 0; r < kMaskHeight; ++r)
            for (int c = 0; c < kMaskWidth; ++c)
                if (const uint8_t* pixel = picture.Pixel(c, r))
                    mMask[size_t(r) * kMaskWidth + size_t(c)] = CellOfPixel(pixel);
    } else {
        // With no picture mMask stays empty and Cell() gives 0 throughout, so a trail begun inside
        // the mask area is wiped in the same ProcessInput() call.
        ReportMissingPart("Message", GetTypeName() + ": no picture mg_stone_mask");
    }
}

cMgStone::~cMgStone() = default;

// Two low bits carry the cell: blue gives bit 0, and blue differing from red gives bit 1. Blue 1
// with red 1 is 1, blue 0 with red 1 is 2, blue 1 with red 0 is 3, and both 0 is 0.
uint8_t cMgStone::CellOfPixel(const uint8_t* bgra)
{
    return uint8_t(2 * ((bgra[0] ^ bgra[2]) & 1) + (bgra[0] & 1));
}

uint8_t cMgStone::Cell(int c, int r) const
{
    if (mMask.empty() || c < 0 || r < 0 || c >= kMaskWidth || r >= kMaskHeight)
        return 0;
    return mMask[size_t(r) * kMaskWidth + size_t(c)];
}

bool cMgStone::ProcessInput()
{
    const bool started = mStart && IsMouseReleased() && IsMouseOverBox(mStart);
    if (started)
        StartDrawing();
    const cVector3 previous = mMouse;
    mMouse = cGameScene::GetInstance()->GetMouseRay().origin;
    // On the starting frame the path begins and ends at the click, so the way the cursor took to
    // reach the stone is not tested. In later frames it begins at the point saved before mMouse
    // was overwritten.
    FollowTrack(started ? mMouse : previous);
    return cWindow::ProcessInput();
}

void cMgStone::AddTrailQuad(const cVector3& at, float rotation, float size, int periodMs)
{
    if (cQuadRecord* quad = mTrailQuads->AddQuad(at.x, at.y, at.z, 0xFFFFFFFFu, rotation, 1.0f))
        quad->scale = size;
    // The timers count from the clock's zero, so each quad has its own phase.
    cTimer& timer = mQuadTimers.emplace_back();
    timer.Start(periodMs, true, false);
    timer.SetElapsed(cTimer::Now());
}

// Two equal points go in: the first stays as the anchor and the second is the one Update() moves
// with the cursor. Update() reads the last two points, so a trail must never hold fewer.
void cMgStone::StartDrawing()
{
    const cVector3 at = cGameScene::GetInstance()->GetMouseRay().origin;
    mTrail.push_back(at);
    mTrail.push_back(at);
    AddTrailQuad(at, 0.0f, 1.0f, kFirstQuadMs);
    mDrawing = true;
}

void cMgStone::FollowTrack(const cVector3& from)
{
    if (!mDrawing)
        return;
    // Every cell the cursor crossed since the last frame counts, not only
    // the one it reached: a quick flick across the dark to a goal leaves
    // the track on the way.
    const float dx = mMouse.x - from.x, dy = mMouse.y - from.y;
    const float longest = std::max(std::abs(dx), std::abs(dy));
    // One sample per unit of the longer axis: a move of (3, -1.5) takes 3 steps of (1, -0.5). A
    // move shorter than 1 still tests its end point, and the cap of 4096 bounds the loop for huge
    // jumps. Counting k from 1 leaves out the start, which the previous frame tested.
    const int steps = longest < 1.0f ? 1 : static_cast<int>(std::min(std::ceil(longest), 4096.0f));
    for (int k = 1; k <= steps; ++k) {
        const float share = float(k) / float(steps);
        const int c = static_cast<int>(from.x + dx * share);
        const int r = static_cast<int>(from.y + dy * share);
        // Outside the mask neither stops nor wins.
        if (c < 0 || c >= kMaskWidth || r < 0 || r >= kMaskHeight)
            continue;
        const uint8_t cell = Cell(c, r);
        if (cell == 0) {
            StopDrawing();
            return;
        }
        // After the win, goal cells count as plain track, so Win() is not called twice.
        if (cell > 1 && !mSolved) {
            Win();
            mSolved = true;
            return;
        }
    }
}

void cMgStone::StopDrawing()
{
    mDrawing = false;
    mTrailQuads->Clear();
    mTrail.clear();
    mQuadTimers.clear();
}

void cMgStone::Update(float dt)
{
    cWindow::Update(dt);
    if (!mDrawing || mTrail.empty())
        return;
    const size_t n = mTrail.size();
    for (size_t k = 0; k < mQuadTimers.size(); ++k) {
        cQuadRecord* quad = mTrailQuads->GetQuad(k);
        if (!quad)
            break;
        // Progress 0 puts a quad at the cursor's end and progress 1 at the start, so quads run
        // backwards along the trail. With 5 points and progress 0.4, s is 2.4: the quad lies 40%
        // of the way from point 2 to point 3. At progress 0, i is already the last point and j
        // must stay on it.
        const float s = (1.0f - mQuadTimers[k].GetProgress()) * float(n - 1);
        const size_t i = std::min(static_cast<size_t>(s), n - 1);
        const size_t j = i + 1 < n ? i + 1 : i;
        const float f = s - float(i);
        quad->x = mTrail[i].x + (mTrail[j].x - mTrail[i].x) * f;
        quad->y = mTrail[i].y + (mTrail[j].y - mTrail[i].y) * f;
        quad->z = mTrail[i].z + (mTrail[j].z - mTrail[i].z) * f;
        quad->rotation += kSpinPerSecond * dt;
        if (quad->rotation > kMaxSpin)
            quad->rotation = 0.0f;
    }
    // The last two points follow the cursor and never cross the trail.
    for (size_t k = 0; k + 2 < n; ++k) {
        if (PlaneDistanceSquared(mTrail[k], mMouse) < kPointSpacing * kPointSpacing) {
            StopDrawing();
            return;
        }
    }
    mTrail.back() = mMouse;
    const cVector3 d = mTrail[n - 1] - mTrail[n - 2];
    // Once the moving point is more than 7 units from the one before it, it is left where it
    // stands and a new last point takes over the cursor. The crossing test above then begins to
    // cover the older of the two.
    if (d.x * d.x + d.y * d.y + d.z * d.z > kPointSpacing * kPointSpacing) {
        mTrail.push_back(mMouse);
        const float rotation = float(GameRand() % 100) / 100.0f * 3.14f;
        // Size and period come from the same draw, so larger quads travel longer. With n = 10 and
        // a non-negative draw, m is 200 to 1699, which gives a size from about 0.21 to just under
        // 1.8 and a period of 800 to 2299 ms.
        const int m = GameRand() % int(n * 150) + int(n * 20);
        const float size = std::min(float(m) / float(n * 170), 1.0f) * kMaxQuadSize;
        AddTrailQuad(mMouse, rotation, size, m + 600);
    }
}
