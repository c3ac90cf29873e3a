/*
 * Moves slots between two lists of raw pointers, free and used, as items come and go. AddItem
 * takes the front free slot and lets the slot itself write the count to the progress store; a slot
 * that later finds itself empty calls FreeSlot from its own update, which also lets waiting items
 * in. RecordLayout has to run while the slots are still free, since the places it records are the
 * targets to which Update glides the used ones. Update also corrects the scroll position and tells
 * the script about changes.
 */
#include "sources/interface/inventory_panel.h"

#include "game_scene/source/game_scene.h"
#include "script/source/script_state.h"
#include "sources/game_progress.h"
#include "sources/interface/flying_item.h"
#include "sources/interface/game_interface.h"
#include "sources/interface/inventory_slot.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr float kGlideSpeed = 300.0f; // units per second

void Erase(std::vector<cInventorySlot*>& list, cInventorySlot* slot)
{
    list.erase(std::remove(list.begin(), list.end(), slot), list.end());
}

bool Contains(const std::vector<cInventorySlot*>& list, const cInventorySlot* slot)
{
    return std::find(list.begin(), list.end(), slot) != list.end();
}

// Only the translation of the local matrix changes.
void PlaceSlot(cInventorySlot* slot, const cVector3& at)
{
    cMatrix local = slot->GetTransform().GetLocalMatrix();
    local.SetTranslation(at);
    slot->GetTransform().SetLocalMatrix(local);
}

cVector3 LocalTranslation(const cInventorySlot* slot)
{
    return slot->GetTransform().GetLocalMatrix().GetTranslation();
}

} // namespace

cInventoryPanel::cInventoryPanel(cGameInterface* owner) : mOwner(owner)
{
    mScript.Assign("inventory");
}

cInventoryPanel::~cInventoryPanel()
{
    // Slots may outlive the panel, and their destructors would otherwise call UnregisterSlot on a
    // destroyed object.
    for (cInventorySlot* slot : mFree)
        slot->DetachPanel();
    for (cInventorySlot* slot : mUsed)
        slot->DetachPanel();
}

void cInventoryPanel::RegisterSlot(cInventorySlot* slot)
{
    if (!Contains(mFree, slot))
        mFree.push_back(slot);
}

void cInventoryPanel::UnregisterSlot(cInventorySlot* slot)
{
    Erase(mFree, slot);
    Erase(mUsed, slot);
    if (mHeldSlot == slot)
        mHeldSlot = nullptr;
    if (mHoveredSlot == slot)
        mHoveredSlot = nullptr;
}

void cInventoryPanel::RecordLayout()
{
    // Place i is the local position of the i-th free slot, so a slot already in use would be left
    // out.
    mLayout.clear();
    for (cInventorySlot* slot : mFree)
        mLayout.push_back(LocalTranslation(slot));
}

cVector3 cInventoryPanel::Step() const
{
    // The first two places set the spacing for the whole row; with fewer than two it is zero.
    return mLayout.size() >= 2 ? mLayout[1] - mLayout[0] : cVector3();
}

cInventorySlot* cInventoryPanel::FindSlot(const std::string& item) const
{
    // Only used slots are searched, because a slot whose count fell to 0 keeps its old item name
    // on the free list.
    for (cInventorySlot* slot : mUsed)
        if (slot->GetItem() == item)
            return slot;
    return nullptr;
}

int32_t cInventoryPanel::GetCount(const std::string& item) const
{
    const cInventorySlot* slot = FindSlot(item);
    return slot ? slot->GetCount() : 0;
}

void cInventoryPanel::AddItem(const std::string& item, int32_t delta)
{
    if (cInventorySlot* slot = FindSlot(item)) {
        slot->AddCount(delta);
        mChanged = true;
        return;
    }
    if (mFree.empty()) {
        // The store is the player's progress: it keeps the item even when
        // the strip has no room to show it.
        if (cGameProgress* store = cGameProgress::Current; store && !item.empty()) {
            // operator[] starts a missing item at 0, and the entry is erased again when the result
            // is 0.
            const int32_t count = AddItemCount(store->itemCounts[item], delta);
            if (count > 0)
                store->itemCounts[item] = count;
            else
                store->itemCounts.erase(item);
            mChanged = true;
        }
        return;
    }
    cInventorySlot* slot = mFree.front();
    const cVector3 origin = mLayout.empty() ? cVector3() : mLayout[0];
    // Worked out before the slot joins mUsed, as back() must still be the previous last item. With
    // that one at x 120 and a step of 60, the new slot starts at 180.
    PlaceSlot(slot, mUsed.empty() ? origin : LocalTranslation(mUsed.back()) + Step());
    mFree.erase(mFree.begin());
    mUsed.push_back(slot);
    // SetItem comes first, as AddCount writes to the store under the slot's current item name.
    slot->SetItem(item);
    slot->AddCount(delta);
    mChanged = true;
    Relayout();
}

bool cInventoryPanel::HasItem(const std::string& item, int32_t n) const
{
    const cInventorySlot* slot = FindSlot(item);
    return slot ? slot->GetCount() >= n : n == 0;
}

cInventorySlot* cInventoryPanel::ReserveSlot(const std::string& item)
{
    // Adding 0 to a new slot marks it for release at its next update; the awaiting flag set below
    // holds it.
    AddItem(item, 0);
    cInventorySlot* slot = FindSlot(item);
    if (slot)
        slot->SetAwaiting(true);
    return slot;
}

void cInventoryPanel::Pick(cInventorySlot* slot)
{
    // A count unchanged since the pick means the item was not used: 3 picked and 3 left sends the
    // picture back from the mouse to its slot, 2 left does not. This has to run before mHeldSlot
    // is replaced.
    if (!slot && mHeldSlot && mHeldSlot->GetCount() == mHeldSlot->GetPickCount()) {
        cMatrix start;
        start.Translation(cGameScene::GetInstance()->GetMouseRay().origin);
        mOwner->AddFlyingItem(cFlyingItem(std::string(), 0, mHeldSlot->GetPicture(), start,
                                          mHeldSlot->GetTransform().GetWorldMatrix(), 0.0f));
    }
    mHeldSlot = slot;
    mOwner->SetHeldItemName(std::string());
    if (slot)
        mOwner->SetCursorPicture(slot->GetPicture());
    else
        mOwner->ClearCursorPicture();
}

void cInventoryPanel::SetHoveredSlot(cInventorySlot* slot)
{
    if (slot == mHoveredSlot)
        return;
    mHoveredSlot = slot;
    if (slot)
        mOwner->SetCursorText("inventory", "inventory", slot->GetItem());
    else
        mOwner->SetCursorText(std::string(), std::string(), std::string());
}

void cInventoryPanel::Rebuild()
{
    std::map<std::string, int32_t> items;
    // The counts are swapped out of the store first, because AddItem below writes to that same
    // map. Items beyond the free slots end up in it again.
    if (cGameProgress* store = cGameProgress::Current)
        items.swap(store->itemCounts);
    for (cInventorySlot* slot : mUsed) {
        slot->SetItem(std::string());
        if (!Contains(mFree, slot))
            mFree.push_back(slot);
    }
    mUsed.clear();
    mHeldSlot = nullptr;
    SetHoveredSlot(nullptr);
    // std::map iterates in byte-wise name order.
    for (const auto& [item, count] : items)
        AddItem(item, count);
}

void cInventoryPanel::FreeSlot(cInventorySlot* slot)
{
    if (!Contains(mFree, slot))
        mFree.push_back(slot);
    Erase(mUsed, slot);
    if (mHeldSlot == slot)
        mHeldSlot = nullptr;
    if (mHoveredSlot == slot)
        SetHoveredSlot(nullptr);
    Relayout();
    ShowWaitingItems();
}

void cInventoryPanel::ShowWaitingItems()
{
    cGameProgress* store = cGameProgress::Current;
    if (!store)
        return;
    // Copied before anything is added, since AddItem inserts into and erases from the map being
    // read.
    std::vector<std::pair<std::string, int32_t>> waiting;
    for (const auto& [item, count] : store->itemCounts)
        if (count > 0 && !FindSlot(item))
            waiting.emplace_back(item, count);
    for (const auto& [item, count] : waiting) {
        // Checked before the erase, so an item that gets no slot keeps its count in the store.
        if (mFree.empty())
            break;
        store->itemCounts.erase(item);
        AddItem(item, count);
    }
}

void cInventoryPanel::Relayout()
{
    const cVector3 step = Step();
    // With no used slot this starts one step before the first place, so the first free slot lands
    // exactly on it.
    cVector3 at = mUsed.empty() ? (mLayout.empty() ? cVector3() : mLayout[0]) - step : LocalTranslation(mUsed.back());
    for (cInventorySlot* slot : mFree) {
        at = at + step;
        cMatrix local;
        local.Translation(at);
        slot->GetTransform().SetLocalMatrix(local);
    }
}

bool cInventoryPanel::IsScrollClipPlaying() const
{
    return !mScrollClip.empty() && mOwner->GetControllers().IsPlaying(cNameId(mScrollClip));
}

void cInventoryPanel::ScrollForward()
{
    if (IsScrollClipPlaying())
        return;
    const int32_t used = static_cast<int32_t>(mUsed.size());
    // With 10 items the position stops at 2, where the eight visible slots reach the last item.
    if (used <= kVisibleSlots || mScroll + kVisibleSlots >= used)
        return;
    ++mScroll;
    mScrollClip = "move" + IntToString(mScroll + 1);
    cControllerList& controllers = mOwner->GetControllers();
    const cNameId clip(mScrollClip);
    controllers.SetReverse(clip, false);
    controllers.Play(clip);
}

void cInventoryPanel::ScrollBack()
{
    if (IsScrollClipPlaying() || mScroll <= 0)
        return;
    // Named before the decrement, so it is the clip that brought the strip here: 0 to 1 played
    // "move2", and 1 to 0 plays "move2" in reverse.
    mScrollClip = "move" + IntToString(mScroll + 1);
    --mScroll;
    cControllerList& controllers = mOwner->GetControllers();
    const cNameId clip(mScrollClip);
    controllers.Play(clip);
    controllers.SetReverse(clip, true);
    controllers.SetPosition(clip, 1.0f);
}

void cInventoryPanel::Update(float dt)
{
    // Items may have gone while scrolled. With 9 items at position 2, 9 < 10 scrolls back to 1,
    // where 9 < 9 ends it.
    if (mScroll > 0 && static_cast<int32_t>(mUsed.size()) < mScroll + kVisibleSlots && !IsScrollClipPlaying())
        ScrollBack();

    for (size_t i = 0; i < mUsed.size() && i < mLayout.size(); ++i) {
        cInventorySlot* slot = mUsed[i];
        const cVector3 target = mLayout[i];
        const cVector3 at = LocalTranslation(slot);
        const float dx = at.x - target.x;
        const float dy = at.y - target.y;
        const float d = std::hypot(dx, dy);
        if (d <= 1.0f) {
            PlaceSlot(slot, target);
            continue;
        }
        // The fraction of the distance that remains. At d = 100 and dt = 0.1 the slot covers 30
        // units and left is 0.7. The snap above keeps d over 1, so the division is never by zero.
        const float left = std::max(0.0f, d - kGlideSpeed * dt) / d;
        PlaceSlot(slot, {target.x + dx * left, target.y + dy * left, target.z});
    }
    // Free slots trail the last used one, which may just have moved.
    Relayout();

    if (mChanged) {
        // Cleared before the call, so a change the script makes in its handler is reported at the
        // next update.
        mChanged = false;
        if (cScriptResource* script = mScript.Get())
            if (cScriptState* state = script->GetState())
                state->Call("onInventoryUpdate");
    }
}
