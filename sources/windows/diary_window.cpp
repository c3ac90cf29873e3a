/*
 * Turns the pages of a book by playing clips on the window itself, with mPage counting the page in
 * view. ProcessInput tests the two turn buttons against the mouse ray, swaps the cursor and calls
 * PageBack or PageForward on a fresh press; the exit button comes in through its click handler
 * instead. A turn is refused while the clip of the turn it would undo still plays.
 */
#include "sources/windows/diary_window.h"

#include "game_scene/source/screen_helpers.h"
#include "graphics/source/directx/win32_input.h"
#include "sound/source/dsound/snd.h"
#include "sources/game.h"
#include "sources/game_progress.h"
#include "sources/game_text.h"
#include "sources/input_codes.h"
#include "sources/interface/game_interface.h"
#include "sources/location/game_location.h"

#include <cstdlib>

namespace {

// Which turn cursor is selected: 0 none, 1 left, 2 right. One for every
// diary, as there is one cursor.
int gTurnCursor = 0;

bool IsUnderMouse(cSceneObject* button)
{
    const cRay ray = button->GetTransform().GetLocalMouseRay();
    return button->GetCollision().GetLocalBox().IntersectsSegment(ray);
}

// Over a turn button: its cursor once, and the turn on a fresh press.
bool OverButton(int state, const char* cursor)
{
    // Selects the cursor only on a change, so resting the mouse on a button does not select it
    // again each time.
    if (gTurnCursor != state) {
        SetGameCursor(cursor);
        gTurnCursor = state;
    }
    return cWin32Input::GetInstance()->IsKeyPressed(kMouseLeft);
}

} // namespace

cDiaryWindow::cDiaryWindow(cNameId name, cSceneObject* parent) : cModalWindow(name, parent)
{
    ApplyOwnDescription(*this);
    // Over the interface's map and lines and the room's particles.
    SetSort(cGameInterface::kWindowSort, true);
    mLeft = GetChildList().FindChild(cNameId("left"));
    mRight = GetChildList().FindChild(cNameId("right"));
    SetChildHandler(cNameId("exit"), cNameId("on_click"), ScreenHandler(this, &cDiaryWindow::OnExit));
}

bool cDiaryWindow::ProcessInput()
{
    if (!mLeft || !mRight)
        return false;
    if (IsUnderMouse(mLeft)) {
        if (OverButton(1, "left")) {
            PageBack();
            return true;
        }
    } else if (IsUnderMouse(mRight)) {
        if (OverButton(2, "right")) {
            PageForward();
            return true;
        }
    } else if (gTurnCursor != 0) {
        ResetGameCursor();
        gTurnCursor = 0;
    }
    return false;
}

void cDiaryWindow::PageBack()
{
    // From page 3 this waits for "left2", the clip that led there, then goes to 2 and plays
    // "right2".
    if (mPage <= 1 || IsObjectAnimationPlaying(this, ("left" + std::to_string(mPage - 1)).c_str()))
        return;
    --mPage;
    PlayAnimation(cNameId("right" + std::to_string(mPage)));
}

void cDiaryWindow::PageForward()
{
    int32_t count = 0;
    // Without a store, or with text that is no number, count is 0 and no page turns forward.
    if (cGameProgress* store = cGameProgress::Current)
        count = std::atoi(store->variables["window_diary"]["day"].c_str());
    if (mPage >= count || IsObjectAnimationPlaying(this, ("right" + std::to_string(mPage)).c_str()))
        return;
    // The clip is named before the step: from page 2 "left2" plays and mPage becomes 3.
    PlayAnimation(cNameId("left" + std::to_string(mPage)));
    ++mPage;
}

void cDiaryWindow::Hide()
{
    cSnd::GetInstance()->GetEffects().Play(cSndResourceHandle("diary_page"), false);
    cModalWindow::Hide();
}

void cDiaryWindow::OnExit(cSceneObject*)
{
    Hide();
    // Without a location (or its script) the diary only closes.
    cGame* game = cGame::GetGame();
    if (cGameLocation* location = game ? game->GetCurrentLocation() : nullptr)
        location->CallFunction("onCloseDiary");
}
