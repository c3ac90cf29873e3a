/*
 * Fills the hint charge over time, spends it on a press and times the highlight that follows on
 * the map. The charge itself lives in the shared cGameProgress, while this class keeps only the
 * button's object and the highlight timer. Attach has to come first, since without the button the
 * charge does not grow. A press runs from OnClick into Use, and when Use ends at a map icon, later
 * calls of UpdateHighlight finish the work.
 */
#include "sources/interface/hint_button.h"

#include "game_scene/source/effect_sound.h"
#include "sources/game.h"
#include "sources/game_progress.h"
#include "sources/interface/game_interface.h"
#include "sources/interface/interface_util.h"
#include "sources/ispy/ispy_manager.h"
#include "sources/minigames/mini_game.h"
#include "sources/objects/game_particles.h"

#include <algorithm>

// At this starting value a frame of 0.07 seconds adds 0.001 to the charge.
float gHintRechargeTime = 70.0f;

namespace {

constexpr float kChargeFull = 0.9999f;

bool IsLocationInteractive()
{
    cGame* game = cGame::GetGame();
    return game && game->IsInteractive();
}

} // namespace

void cHintButton::Attach()
{
    mHint = mOwner.FindByMarker("hint");
}

void cHintButton::StopFill()
{
    cSceneObject* fill = mHint ? mHint->FindByMarker("p_medalion_hint_fill") : nullptr;
    // The cast gives null for a missing object as well as for one of another type, so both cases
    // end quietly.
    if (auto* particles = dynamic_cast<cGameParticles*>(fill))
        particles->Stop();
}

void cHintButton::ShowCharge()
{
    interface_util::PlayClip(mOwner, "hint_fill");
    interface_util::StopClip(mOwner, "hint_fill");
    cGameProgress* store = cGameProgress::Current;
    if (!store)
        return;
    store->hintCharge = std::min(store->hintCharge, 1.0f);
    mOwner.GetControllers().SetPosition(cNameId("hint_fill"), store->hintCharge);
    if (store->hintCharge == 1.0f)
        interface_util::PlayClip(mOwner, "hint_complete");
}

bool cHintButton::UpdateCharge(float dt)
{
    cGameProgress* store = cGameProgress::Current;
    if (!store || !(IsLocationInteractive() || cMiniGame::Current != nullptr))
        return false;
    // A disabled button or a full charge only skips the filling; the result is still true, as the
    // player can act.
    if (mHint && mHint->IsEnabled() && store->hintCharge < 1.0f) {
        store->hintCharge = std::min(1.0f, store->hintCharge + dt / gHintRechargeTime);
        mOwner.GetControllers().SetPosition(cNameId("hint_fill"), store->hintCharge);
        if (store->hintCharge >= kChargeFull)
            interface_util::PlayClip(mOwner, "hint_complete");
    }
    return true;
}

void cHintButton::OnClick()
{
    mOwner.GetInventory().Pick(nullptr);
    cGame* game = cGame::GetGame();
    if (!IsLocationInteractive() && !(game && game->IsMinigameActive()))
        return;
    cGameProgress* store = cGameProgress::Current;
    if (!store || store->hintCharge < kChargeFull)
        return;
    PlayEffectSound(cSndResourceHandle("sfx_hint"));
    Use();
    // Only a spent charge falls this low after the check above; a press that found no hint keeps
    // the finished look.
    if (store->hintCharge < 0.1f) {
        interface_util::StopClip(mOwner, "hint_complete");
        StopFill();
    }
    mOwner.CallLocationInterface("hint");
}

void cHintButton::Use()
{
    cGameProgress* store = cGameProgress::Current;
    if (cMiniGame* minigame = cMiniGame::Current) {
        if (store)
            store->hintCharge = 0.0f;
        minigame->Win();
        return;
    }
    // The search may be null, so it is tested here and again before its effect is used for the
    // map.
    cIspyManager* search = mOwner.GetIspySearch();
    if (search && search->Hint())
        return;
    if (cGame* game = cGame::GetGame(); game && game->UseHint())
        return;
    cDayMap& map = mOwner.GetDayMap();
    if (!map.GetMap() || !store)
        return;
    for (int32_t index = 0; index < cDayMap::kIconCount; ++index) {
        cSceneObject* icon = map.GetAvailableIcon(index);
        // A stored state for the icon's scene rules it out, and the first icon left in number
        // order wins.
        if (!icon || !store->objectStates[icon->GetProperties().GetString("scene")].empty())
            continue;
        if (cSceneObject* effect = search ? search->GetHintEffect() : nullptr) {
            effect->SetVisible(true);
            cMatrix world = icon->GetTransform().GetWorldMatrix();
            world(3, 2) = -1500.0f;
            effect->GetTransform().SetWorldMatrix(world);
        }
        // Starting at 1 skips the one-second wait when the map is already open, so this must be
        // read before the map is told to open.
        mHighlightTime = mOwner.TestMode(cGameInterface::kMapOpen) ? 1.0f : 0.0f;
        map.Open(true);
        return;
    }
}

void cHintButton::UpdateHighlight(float dt)
{
    if (mHighlightTime < 0.0f)
        return;
    mHighlightTime += dt;
    if (mHighlightTime <= 1.0f)
        return;
    // Going back to -1 makes the highlight fire once for each hint.
    mHighlightTime = -1.0f;
    cIspyManager* search = mOwner.GetIspySearch();
    if (cSceneObject* effect = search ? search->GetHintEffect() : nullptr) {
        effect->SetVisible(true);
        interface_util::PlayClip(mOwner, "ispy_hint");
    }
}
