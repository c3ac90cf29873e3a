/*
 * Builds the in-game interface from its scene description, then each frame takes keys, steps the
 * parts and draws the flights and the cursor over them. Clicks come in through handlers that pass
 * them to a part and, for some buttons, on to the current location's script. The parts share
 * mModeFlags, which tells whether the strip, search panel, map and task lines show. The
 * constructor registers the instance before building the scene and attaches the parts after it;
 * the destructor lands the flights while the inventory still exists.
 */
#include "sources/interface/game_interface.h"

#include "game_scene/source/effect_sound.h"
#include "game_scene/source/game_scene.h"
#include "game_scene/source/resource_scene.h"
#include "game_scene/source/screen_helpers.h"
#include "graphics/source/directx/win32_input.h"
#include "sources/dialogue/dialogue_manager.h"
#include "sources/game.h"
#include "sources/game_progress.h"
#include "sources/input_codes.h"
#include "sources/interface/interface_util.h"
#include "sources/interface/inventory_slot.h"
#include "sources/ispy/ispy_manager.h"
#include "sources/location/game_location.h"

#include <algorithm>

namespace {

// Key codes only: ProcessInput adds the keyboard device times 256 to form the code it asks the
// input for.
constexpr uint32_t kKeyF4 = 0x3E;
constexpr uint32_t kKeyF6 = 0x40;
constexpr uint32_t kKeyF7 = 0x41;

} // namespace

cGameInterface::cGameInterface(cNameId name, cSceneObject* parent)
    : cWindow(name, parent), mInventory(this), mPanel(*this), mDayMap(*this), mTooltip(*this), mHintButton(*this),
      mEffects(this), mFlights(mInventory)
{
    // Before the scene is built, so that the slots find the panel.
    gInterface = this;
    {
        cResourceHandle<cResourceScene> description(name);
        if (cResourceScene* scene = description.Get())
            if (const cSceneDescription* root = scene->GetRoot())
                ApplyDescription(*root);
    }

    // The parts look up their objects by marker, so they can attach only once the description has
    // built the tree.
    mTooltip.Attach();
    mHintButton.Attach();
    mPanel.Attach();
    mDayMap.Attach();
    // Needs the button that mDayMap.Attach has just found, since the day's map is its child.
    mDayMap.ShowDay(interface_util::GlobalVariable("CurDayName"));

    mInventory.RecordLayout();
    mInventoryObject = FindByMarker("inv_panel");
    mClipRect = mInventoryObject ? mInventoryObject->FindChild("clip_rect") : nullptr;

    // mSearch is null before this line and again once the destructor resets it; Show, Update and
    // DeliverPendingSearch test it before use.
    mSearch = std::make_unique<cIspyManager>(this);

    SetSort(kSort, true);
    SetChildHandler(cNameId("hint"), interface_util::ClickEvent(),
                    interface_util::ClickHandler(this, &cGameInterface::OnHintClick));
    SetChildHandler(cNameId("arrows_r"), interface_util::ClickEvent(),
                    interface_util::ClickHandler(this, &cGameInterface::OnArrowRight));
    SetChildHandler(cNameId("arrows_l"), interface_util::ClickEvent(),
                    interface_util::ClickHandler(this, &cGameInterface::OnArrowLeft));
    SetChildHandler(cNameId("menu"), interface_util::ClickEvent(), interface_util::LinkHandler(+[](cSceneObject*) {
                        if (cGame* game = cGame::GetGame())
                            game->OpenGameMenu();
                    }));
    // Follows SetSort(kSort, true), which sorts the parts at 20; this one raises only the window's
    // own drawing to 21, so flights and cursor come out above the parts. In the reverse order the
    // window would fall back to 20.
    SetSort(kSort + 1, false);

    mInventory.Rebuild();

    interface_util::PlayClip(*this, "hide_inv_panel");
    // Matches the hidden strip: at the start none of the four parts counts as shown.
    mModeFlags = 0;

    for (const char* line : {"task1", "task2"})
        if (cSceneObject* task = FindByMarker(line))
            task->SetVisible(false);

    // Done last, so the stored button states win over what the building above has set.
    if (cGameProgress* store = cGameProgress::Current)
        ApplyStoredButtons(store->buttonStates);
}

cGameInterface::~cGameInterface()
{
    // First of all, so that items still in the air reach the inventory and their counts are not
    // lost.
    mFlights.LandAll();
    // The test keeps the registration of another interface that may have taken over the pointer.
    if (gInterface == this)
        gInterface = nullptr;
    mFades.Clear();
    mEffects.Clear();
    mCursor.ClearPicture();
    // mSearch is the first member and would otherwise be destroyed last, after the parts it can
    // reach through the pointer to this window it was given.
    mSearch.reset();
}

void cGameInterface::CallLocationInterface(const char* what)
{
    // Without a game or a current location the press is simply not reported.
    cGame* game = cGame::GetGame();
    if (cGameLocation* location = game ? game->GetCurrentLocation() : nullptr)
        location->CallScript("onInterface", what);
}

// ---- show and hide

void cGameInterface::Show()
{
    cWindow::Show();
    if (mSearch)
        mSearch->ClearPanel();
    GetTransform().SetLocalMatrix(MatrixTranslation(0.0f, 0.0f, -100.0f));
    if (cSceneObject* map = mDayMap.GetMap(); map && !map->IsVisible())
        map->SetVisible(true);
    mPanel.OnShow();
    mHintButton.ShowCharge();
}

void cGameInterface::Hide()
{
    // The store keeps the button states the scripts asked for
    // (game_update_panel), not what shows now: a search or a minigame hides
    // the diary only while it runs, and a save made then would keep it
    // hidden for good.
    mFlights.LandAll();
    interface_util::StopClip(*this, "close");
    cWindow::Hide();
}

void cGameInterface::OnMinigameDeleted(cWindow* minigame)
{
    // Its pieces may still have fades queued; they go with it.
    if (minigame)
        RemoveFadesUnder(minigame);
    // Each pointer is dropped only if it names this very window, so another minigame or found
    // items window stays known.
    if (minigame && mOpenMinigame == minigame)
        mOpenMinigame = nullptr;
    if (minigame && mFoundItemsWindow == minigame)
        mFoundItemsWindow = nullptr;
}

void cGameInterface::ForgetFoundItemsWindow(const cWindow* window)
{
    if (mFoundItemsWindow == window)
        mFoundItemsWindow = nullptr;
}

void cGameInterface::SetGameText(const std::string& text)
{
    WriteTextProperty(FindByMarker("gametext"), "text", text);
}

void cGameInterface::DeliverPendingSearch()
{
    if (mSearch && mSearch->IsCompletionPending())
        mSearch->Complete();
}

std::string cGameInterface::GetHeldItemName() const
{
    // The slot wins over the name a location set; with neither, the result is empty.
    if (cInventorySlot* slot = mInventory.GetHeldSlot())
        return slot->GetItem();
    return mHeldItemName;
}

bool cGameInterface::IsClipRectUnderMouse() const
{
    return mClipRect &&
           mClipRect->GetCollision().GetLocalBox().IntersectsSegment(mClipRect->GetTransform().GetLocalMouseRay());
}

// ---- click handlers

void cGameInterface::OnBaggageClick(cSceneObject*)
{
    // The mode bit is read before the strip changes, which makes each press a toggle. The
    // location's script is told afterwards.
    ShowInventoryStrip(!TestMode(kInventoryShown));
    CallLocationInterface("inventory");
}

void cGameInterface::OnGoalsClick(cSceneObject*)
{
    PlayEffectSound(cSndResourceHandle("diary_page"));
    ShowTaskLines(!TestMode(kTaskLinesShown));
    CallLocationInterface("task");
}

void cGameInterface::OnExitClick(cSceneObject*)
{
    // A held item is put down before the minigame or panel closes.
    mInventory.Pick(nullptr);
    SetMinigameMode(false);
    if (mOpenMinigame) {
        // The member is cleared before Hide runs, so code reached from Hide finds no open
        // minigame; the local copy keeps the window for the call.
        cWindow* minigame = mOpenMinigame;
        mOpenMinigame = nullptr;
        minigame->Hide();
    } else {
        // With no minigame window open, the exit button closes a panel location instead.
        if (cGame* game = cGame::GetGame())
            game->ClosePanelLocation();
    }
    // Done on both paths, as UpdateGameTextLine goes on treating the room as a minigame while this
    // flag is set.
    if (cGame* game = cGame::GetGame())
        game->SetMinigameActive(false);
}

// ---- frame steps

bool cGameInterface::ProcessInput()
{
    cWin32Input* input = cWin32Input::GetInstance();
    if (input->IsKeyPressed(kDeviceKeyboard * 256 + kKeyF4))
        UseHint();
    if (input->IsKeyPressed(kDeviceKeyboard * 256 + kKeyEscape) && !cDialogueManager::IsHoldingInput())
        if (cGame* game = cGame::GetGame())
            game->OpenGameMenu();
    // A left press on a button or an enabled map icon drops the held item, except while a panel
    // text shows; a press elsewhere does not touch it here.
    if (input->IsKeyPressed(kMouseLeft) && IsMouseOver()) {
        cGame* game = cGame::GetGame();
        if (!game || !game->IsPanelTextShown())
            mInventory.Pick(nullptr);
    }
    if (input->IsKeyPressed(kDeviceKeyboard * 256 + kKeyF6))
        interface_util::PlayClip(*this, "hint_complete");
    if (input->IsKeyPressed(kDeviceKeyboard * 256 + kKeyF7))
        interface_util::StopClip(*this, "hint_complete");
    // A dialogue that holds the input gets OnClick, and the result is then true whatever state the
    // window is in.
    if (cDialogueManager::IsHoldingInput()) {
        cDialogueManager::GetCurrent()->OnClick();
        return true;
    }
    return GetState() != kWorking;
}

void cGameInterface::Update(float dt)
{
    // UpdateCharge stands left of the && below so that the hint button charges in every frame,
    // even without a search; swapping the two would stop it whenever mSearch is null.
    mTooltip.Update(dt);
    mInventory.Update(dt);
    mFlights.Update(dt);
    mFades.Update(dt);

    cWindow::Update(dt);
    if (cDialogueManager* dialogues = cDialogueManager::GetCurrent())
        dialogues->Update(dt);
    // The search stands still while the player can act nowhere.
    if (mHintButton.UpdateCharge(dt) && mSearch)
        mSearch->Update(dt);
    mTooltip.UpdateTaskLines();
    mHintButton.UpdateHighlight(dt);
    mDayMap.Update();
    UpdateGameTextLine();
    mEffects.Update();
}

void cGameInterface::UpdateGameTextLine()
{
    // The bottom panel shows the search's list while the room's search runs;
    // a line a script prints then (loc_print) waits hidden under it. A
    // minigame's own line shows over the room's list.
    cSceneObject* line = FindByMarker("gametext");
    if (!line)
        return;
    const cGame* game = cGame::GetGame();
    // A minigame counts whether it has its own window, is flagged active in the game or is run by
    // a script.
    const bool minigame = mOpenMinigame || (game && (game->IsMinigameActive() || game->IsScriptedMinigame()));
    // A search with targets left and no minigame gives false and hides the line; a minigame over
    // the same search gives true.
    const bool shown = minigame || !mSearch || !mSearch->HasTargets();
    // The change flag is raised only when the visibility really differs, not in every frame.
    if (line->IsVisible() != shown) {
        line->SetVisible(shown);
        line->SetFlags(kVisibilityChanged, true, false);
    }
}

void cGameInterface::Collect(cRenderList& list, const cRenderContext** context)
{
    // The window lists itself so that its own Render is called for the flights and the cursor. A
    // hidden child is skipped together with everything under it.
    list.push_back({*context, this});
    for (cSceneObject* child : GetChildList().GetChildren())
        if (child->IsVisible())
            child->Collect(list, context);
}

void cGameInterface::Render()
{
    // Flights are drawn first, so the label and the held picture lie over them. The picture takes
    // the window's world colour and so fades along with the interface.
    mFlights.Draw();
    mCursor.Render(GetTransform().GetWorldColor());
}
