// A location's input: the pick under the mouse, the hover cursor, misclicks
// and the presses its script hears of.

#include "sources/location/game_location.h"

#include "game_scene/source/game_scene.h"
#include "graphics/source/directx/win32_input.h"
#include "sources/game.h"
#include "sources/game_cursor.h"
#include "sources/game_progress.h"
#include "sources/game_text.h"
#include "sources/input_codes.h"
#include "sources/interface/game_interface.h"
#include "sources/ispy/ispy_manager.h"

namespace {

cIspyManager* InterfaceSearch()
{
    cGameInterface* gui = cGameInterface::Get();
    return gui ? gui->GetIspySearch() : nullptr;
}

bool SearchHasTargets()
{
    const cIspyManager* search = InterfaceSearch();
    return search && search->HasTargets();
}

// The cursor hovering that object chooses: its own "cursor", else "active"
// while no search runs; empty keeps the one there is.
std::string HoverCursorOf(cSceneObject* hovered)
{
    const std::string cursor = hovered->GetProperties().GetString("cursor");
    if (!cursor.empty())
        return cursor;
    return SearchHasTargets() ? std::string() : std::string("active");
}

std::string HeldItemName()
{
    const cGameInterface* gui = cGameInterface::Get();
    return gui ? gui->GetHeldItemName() : std::string();
}

void DropHeldItem()
{
    if (cGameInterface* gui = cGameInterface::Get())
        gui->GetInventory().Pick(nullptr);
}

bool IsEffectivelyPickable(const cSceneObject* object)
{
    const uint32_t mask = cSceneObject::kEffectivelyVisible | cSceneObject::kEffectivelyEnabled;
    return (object->GetFlags() & mask) == mask;
}

float PickDepth(const cSceneObject* object)
{
    return object->GetTransform().GetWorldMatrix().m[3][2];
}

// The ray in the object's space meets its box and its collision volume.
bool IsHitByRay(cSceneObject* object, const cRay& worldRay)
{
    const cRay local = object->GetTransform().GetLocalRay(worldRay);
    cCollision& collision = object->GetCollision();
    return collision.GetLocalBox().IntersectsSegment(local) && collision.HitTest(local);
}

} // namespace

// ---- cursors

void SetCursorDefault()
{
    SetGameCursorName("cursor");
    SelectCursor("cursor");
}

void SetCursorActive()
{
    SetGameCursorName("active");
    SelectCursor("active");
}

// ---- input

void cGameLocation::CountMisclick()
{
    cGame* game = cGame::GetGame();
    if (!game || !SearchHasTargets() || game->IsCursorFrozen() || !game->IsFreezeEnabled())
        return;
    mMisclickCount = mMisclickTimer.IsFinished() ? 0 : mMisclickCount + 1;
    if (mMisclickCount > mMisclickLimit)
        game->FreezeCursor();
    mMisclickTimer.Restart(false);
}

void cGameLocation::UpdateCursor(cSceneObject* best, bool holding)
{
    const bool heldName = !HeldItemName().empty();
    if (mOpenZoom || holding || heldName) {
        EndHover();
        return;
    }
    if (best == mHovered)
        return;
    mHovered = best;
    if (!best) {
        SetCursorDefault();
        return;
    }
    mHoverCursor = HoverCursorOf(best);
    if (mHoverCursor == "active")
        SetCursorActive();
    else if (!mHoverCursor.empty())
        SetGameCursor(mHoverCursor);
}

void cGameLocation::EndHover()
{
    // However the hover ends, the cursor it chose goes with it, unless
    // another was chosen since (a dialogue's, a page turn's): the next hover
    // chooses anew.
    if (mHovered && !mHoverCursor.empty() && GetGameCursorName() == mHoverCursor)
        SetCursorDefault();
    mHovered = nullptr;
}

void cGameLocation::ShowPressedAgain()
{
    const cGameInterface* gui = cGameInterface::Get();
    if (mPressed && gui && gui->GetHeldItemName().empty() && gui->HasCursorPicture() && !mPressed->IsVisible())
        mPressed->SetVisible(true);
}

bool cGameLocation::ProcessInput()
{
    cWin32Input* input = cWin32Input::GetInstance();
    cGame* game = cGame::GetGame();
    cGameInterface* gui = cGameInterface::Get();
    // Input reaches a location that is opening or closing no further.
    const bool notWorking = GetState() != kWorking;

    if (!game || !game->IsInteractive()) {
        // A window or minigame over the location ends the hover; what takes
        // over sets its own cursor from here on.
        EndHover();
        return false;
    }
    const bool leftPressed = input->IsKeyPressed(kMouseLeft);
    if (leftPressed)
        CountMisclick();

    const bool holding = !HeldItemName().empty();

    if (input->IsKeyPressed(kMouseRight) && !game->IsPanelTextShown()) {
        mHovered = nullptr;
        DropHeldItem();
        SetCursorDefault();
    }

    // Asked again: the misclick just counted may have frozen the cursor.
    if (!game->IsInteractive() || mFirstUpdatePending)
        return notWorking;
    if (gui && gui->IsClipRectUnderMouse()) {
        EndHover();
        return notWorking;
    }
    if (gui && gui->IsMouseOver()) {
        mHovered = nullptr;
        SetCursorDefault();
        return notWorking;
    }
    if (mOpenZoom)
        return notWorking;

    const cRay& ray = cGameScene::GetInstance()->GetMouseRay();
    cSceneObject* best = nullptr;
    for (cSceneObject* root : mRoots)
        for (cSceneObject* child : root->GetChildList().GetChildren())
            if (IsHitByRay(child, ray) && IsEffectivelyPickable(child) && (!best || PickDepth(child) < PickDepth(best)))
                best = child;

    if (mParentLocation && mBackground && leftPressed && !notWorking) {
        const cRay local = mBackground->GetTransform().GetLocalRay(ray);
        if (!mBackground->GetCollision().GetLocalBox().IntersectsSegment(local)) {
            SetDeleteWhenHidden(true);
            Stop();
        }
    }

    // The search may name the target it found; the location goes on with
    // its own pick.
    cSceneObject* offered = best;
    if (cIspyManager* search = InterfaceSearch(); search && search->OnClick(*this, offered))
        return notWorking;

    UpdateCursor(best, holding);
    mUnderMouse = best;

    if (leftPressed) {
        ShowPressedAgain();
        mPressed = best;
    }

    if (leftPressed && best && GetScript()) {
        game->SetClickedObject(best);
        const std::string name = best->GetName().GetString();
        if (holding) {
            game->SetMouseLocked(false);
            const std::string onInventory = GetRecord().onInventory;
            if (!onInventory.empty())
                CallWith(onInventory, {name, HeldItemName()});
            if (!game->IsMouseLocked()) {
                DropHeldItem();
                mHovered = nullptr;
            }
        } else {
            const std::string onClick = GetRecord().onClick;
            if (!onClick.empty())
                CallScript(onClick, name);
        }
        return notWorking;
    }

    if (input->IsKeyReleased(kMouseLeft)) {
        const std::string onMouseUp = GetRecord().onMouseUp;
        if (!onMouseUp.empty())
            CallScript(onMouseUp, mPressed ? mPressed->GetName().GetString() : std::string());
    }
    return notWorking;
}
