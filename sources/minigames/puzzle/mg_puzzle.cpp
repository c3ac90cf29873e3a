#include "sources/minigames/puzzle/mg_puzzle.h"

#include "basic/source/random.h"
#include "graphics/source/directx/matrix.h"
#include "sound/source/dsound/snd.h"
#include "sources/game.h"
#include "sources/location/game_location.h"
#include "sources/interface/game_interface.h"
#include "sources/minigames/mini_game_registry.h"
#include "sources/minigames/missing_part.h"
#include "sources/objects/mouse_box.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

namespace {

cGameInterface* Interface()
{
    return cGameInterface::Get();
}

void ResetCursorOffset()
{
    if (cGameInterface* gui = Interface())
        gui->SetCursorPictureOffset({cMgPuzzle::kCursorOffsetX, cMgPuzzle::kCursorOffsetY, 0.0f});
}

cGameLocation* CurrentLocation()
{
    cGame* game = cGame::GetGame();
    return game ? game->GetCurrentLocation() : nullptr;
}

float Draw()
{
    return float(GameRand()) / float(kGameRandMax);
}

cVector3 WorldAt(const cSceneObject* object)
{
    return object->GetTransform().GetWorldMatrix().GetTranslation();
}

void SetWorldZ(cSceneObject* object, float z)
{
    cMatrix m = object->GetTransform().GetWorldMatrix();
    cVector3 at = m.GetTranslation();
    at.z = z;
    m.SetTranslation(at);
    object->GetTransform().SetWorldMatrix(m);
}

// Shown through the interface's fade when there is one, else at once.
void FadeIn(cSceneObject* object)
{
    if (!object)
        return;
    object->SetVisible(true);
    cGameInterface* gui = Interface();
    if (!gui)
        return;
    object->GetTransform().SetLocalColor({1.0f, 1.0f, 1.0f, 0.0f});
    gui->QueueFade(false, object);
}

} // namespace

cMgPuzzle::cMgPuzzle(cNameId name, cSceneObject* parent) : cMiniGame(name, parent, false)
{
    for (const char* hidden : {"fresco", "text03"})
        if (cSceneObject* object = FindChild(hidden); object && object->IsVisible())
            object->SetVisible(false);
    for (int n = 1;; ++n) {
        cSceneObject* piece = FindChild(("piece" + std::to_string(n)).c_str());
        if (piece) {
            mPieces.push_back(piece);
            continue;
        }
        // The pieces end at the first missing number: one missing before
        // the end (a misspelt name) leaves out those after it too.
        if (n == 1 || FindChild(("piece" + std::to_string(n + 1)).c_str()))
            LogMissingPart(*this, "piece" + std::to_string(n));
        break;
    }
    // The description gives the pieces one depth, where the draw order of
    // equals is no order at all: the higher number lies on top.
    mBackZ = -FLT_MAX;
    for (cSceneObject* piece : mPieces) {
        piece->SetEnabled(true);
        piece->GetTransform().SetLocalColor({kLooseShade, kLooseShade, kLooseShade, 1.0f});
        const cVector3 at = WorldAt(piece);
        mBackZ = std::max(mBackZ, at.z);
        mOrder.push_back(int(mHomes.size()));
        mHomes.push_back({at.x, at.y});
        const Reach reach = ClearReachOf(piece);
        const float x = SpreadBelow(Draw(), 50.0f, 974.0f, reach.highestX);
        const float y = SpreadAbove(Draw(), 100.0f, 300.0f, reach.lowestY);
        PlacePiece(piece, x, y);
    }
    if (!mPieces.empty())
        Restack(mOrder.back(), true);
}

cMgPuzzle::Reach cMgPuzzle::ClearReachOf(cSceneObject* piece) const
{
    Reach reach{-FLT_MAX, FLT_MAX};
    const float barTop = InterfaceTopOver(-FLT_MAX, FLT_MAX);
    if (barTop == -FLT_MAX)
        return reach;
    // The piece's extent below and right of its centre.
    cCollision& collision = piece->GetCollision();
    collision.UpdateWorldBox();
    const cBoundingBox& box = collision.GetWorldBox();
    const cVector3 at = WorldAt(piece);
    const float below = box.IsEmpty() ? 0.0f : at.y - box.min.y;
    const float right = box.IsEmpty() ? 0.0f : box.max.x - at.x;
    reach.lowestY = barTop + kFrameMargin + below;
    // The skip frame goes up above the interface's exit button when the
    // minigame shows, so keep to the left of it at any height.
    const cBoundingBox frame = SkipFrameBox();
    if (!frame.IsEmpty())
        reach.highestX = frame.min.x - kFrameMargin - right;
    return reach;
}

float cMgPuzzle::SpreadAbove(float r, float lo, float hi, float lowest)
{
    lo = std::max(lo, lowest);
    hi = std::max(hi, lo);
    return r * (hi - lo) + lo;
}

float cMgPuzzle::SpreadBelow(float r, float lo, float hi, float highest)
{
    hi = std::min(hi, highest);
    lo = std::min(lo, hi);
    return r * (hi - lo) + lo;
}

cMgPuzzle::~cMgPuzzle()
{
    ReleaseHeldPiece();
    ResetCursorOffset();
}

void cMgPuzzle::PlacePiece(cSceneObject* piece, float x, float y)
{
    cMatrix m = piece->GetTransform().GetWorldMatrix();
    m.SetTranslation({x, y, m.GetTranslation().z});
    piece->GetTransform().SetWorldMatrix(m);
}

void cMgPuzzle::Show()
{
    cMiniGame::Show();
    cSnd::GetInstance()->GetMusic().Play(cSndResourceHandle("light_w"), true);
    if (cGameLocation* location = CurrentLocation())
        location->AddAmbient("amb_loop_room_2", 0.0f, 0.0f);
}

void cMgPuzzle::Hide()
{
    // A piece still held would stay drawn at the cursor over the location.
    ReleaseHeldPiece();
    ResetCursorOffset();
    if (cGameLocation* location = CurrentLocation())
        location->RemoveAmbient("amb_loop_room_2");
    cMiniGame::Hide();
}

void cMgPuzzle::ReleaseHeldPiece()
{
    if (mHeld < 0)
        return;
    if (cGameInterface* gui = Interface())
        gui->SetCursorPictureOf(nullptr);
    mPieces[size_t(mHeld)]->SetVisible(true);
    mHeld = -1;
}

bool cMgPuzzle::ProcessInput()
{
    if (IsSolved()) {
        if (!GetControllers().IsPlaying(cNameId("glow_appear")))
            PlayAnimation(cNameId("glow"));
        if (IsMousePressed()) {
            SetEnabled(false);
            Win();
        }
    } else if (IsMousePressed()) {
        if (mHeld < 0)
            PickUp();
        else
            Drop();
    }
    FollowPointer();
    return cWindow::ProcessInput();
}

void cMgPuzzle::Restack(int piece, bool top)
{
    mOrder.erase(std::find(mOrder.begin(), mOrder.end(), piece));
    mOrder.insert(top ? mOrder.end() : mOrder.begin(), piece);
    for (size_t rank = 0; rank < mOrder.size(); ++rank)
        SetWorldZ(mPieces[size_t(mOrder[rank])], mBackZ - kLayerStep * float(rank));
}

void cMgPuzzle::PickUp()
{
    int found = -1;
    for (auto at = mOrder.rbegin(); at != mOrder.rend(); ++at) {
        cSceneObject* piece = mPieces[size_t(*at)];
        if (piece->IsEnabled() && IsMouseOverShape(piece)) {
            found = *at;
            break;
        }
    }
    if (found < 0)
        return;
    cSceneObject* piece = mPieces[size_t(found)];
    mHeld = found;
    const cVector3 at = WorldAt(piece);
    mGrabX = at.x - MouseX();
    mGrabY = at.y - MouseY();
    if (cGameInterface* gui = Interface()) {
        piece->SetVisible(false);
        gui->SetCursorPictureOf(piece);
        gui->SetCursorPictureOffset({mGrabX, mGrabY, 0.0f});
    } else {
        // No interface to carry its picture (the developer start): the
        // piece itself follows the pointer, over the others.
        SetWorldZ(piece, mBackZ - kLayerStep * float(mPieces.size()));
    }
}

void cMgPuzzle::FollowPointer()
{
    if (mHeld >= 0 && !Interface())
        PlacePiece(mPieces[size_t(mHeld)], MouseX() + mGrabX, MouseY() + mGrabY);
}

void cMgPuzzle::Drop()
{
    cSceneObject* piece = mPieces[size_t(mHeld)];
    ReleaseHeldPiece();
    ResetCursorOffset();
    // A click beside the picture (the window's bars, a wider screen) would
    // lay the piece where it cannot be seen or picked up again.
    float x = std::clamp(MouseX() + mGrabX, 0.0f, kScreenWidth);
    float y = std::clamp(MouseY() + mGrabY, 0.0f, kScreenHeight);
    const int index = int(std::find(mPieces.begin(), mPieces.end(), piece) - mPieces.begin());
    const Home& home = mHomes[size_t(index)];
    const bool snaps = std::fabs(x - home.x) < kSnapReach && std::fabs(y - home.y) < kSnapReach;
    if (snaps) {
        x = home.x;
        y = home.y;
        piece->SetEnabled(false);
        piece->GetTransform().SetLocalColor({1.0f, 1.0f, 1.0f, 1.0f});
        PlayAnimation(piece->GetName());
        cSnd::GetInstance()->GetEffects().Play(cSndResourceHandle("puzzle1"), false);
    }
    PlacePiece(piece, x, y);
    // Locked pieces lie behind the loose ones; a dropped one on top.
    Restack(index, !snaps);
    CheckSolved();
}

bool cMgPuzzle::CheckSolved()
{
    if (IsSolved())
        return true;
    if (mPieces.empty())
        return false; // nothing to lay, nothing solved
    for (size_t i = mPieces.size(); i-- > 0;) {
        const cVector3 at = WorldAt(mPieces[i]);
        if (std::fabs(at.x - mHomes[i].x) > kSolvedReach || std::fabs(at.y - mHomes[i].y) > kSolvedReach)
            return false;
    }
    MarkWon();
    PlayAnimation(cNameId("glow_appear"));
    OnSolved();
    return true;
}

void cMgPuzzle::OnSolved()
{
    FadeIn(FindChild("fresco"));
    FadeIn(FindChild("text03"));
    cSnd::GetInstance()->GetEffects().Play(cSndResourceHandle("puzzle2"), false);
}
