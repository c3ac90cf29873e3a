#pragma once
// The inventory strip of the in-game interface: a fixed set of slots from
// the scene description, items laid out in a row in the order they were
// added, seen through eight slots and scrolled one slot at a time. Every
// change is written through to the progress store's item counts and
// reported to the script "inventory" ("onInventoryUpdate").

#include "graphics/source/directx/vector.h"
#include "resource_man/source/resource_handle.h"
#include "script/source/script_resource.h"

#include <cstdint>
#include <string>
#include <vector>

class cGameInterface;
class cInventorySlot;

class cInventoryPanel {
public:
    static constexpr int32_t kVisibleSlots = 8;

    explicit cInventoryPanel(cGameInterface* owner);
    ~cInventoryPanel();
    cInventoryPanel(const cInventoryPanel&) = delete;
    cInventoryPanel& operator=(const cInventoryPanel&) = delete;

    // A slot's constructor and destructor.
    void RegisterSlot(cInventorySlot* slot);
    void UnregisterSlot(cInventorySlot* slot);
    void RecordLayout();

    // Adds delta to the item; a new item takes the first free slot. Without
    // a free slot the strip stays as it is and the store alone keeps the
    // count, which shows once a slot is free.
    void AddItem(const std::string& item, int32_t delta);
    bool HasItem(const std::string& item, int32_t n) const;
    // The item's slot (made with count 0 when new), awaiting a flying item;
    // null when no slot is free. Names match exactly, as in AddItem.
    cInventorySlot* ReserveSlot(const std::string& item);
    // Puts the slot's item on the cursor, or (null) drops the held item,
    // which flies back when it was not used.
    void Pick(cInventorySlot* slot);
    // Empties the strip and shows the store's items in name order.
    void Rebuild();
    void Update(float dt);
    void ScrollBack();
    void ScrollForward();
    void Relayout();
    // A slot's update found it empty and done: back to the free list.
    void FreeSlot(cInventorySlot* slot);

    // The used slot that holds the item (exact name), or null.
    cInventorySlot* FindSlot(const std::string& item) const;
    int32_t GetCount(const std::string& item) const;

    cInventorySlot* GetHeldSlot() const { return mHeldSlot; }
    cInventorySlot* GetHoveredSlot() const { return mHoveredSlot; }
    // The cursor's label names the hovered slot's item and goes with it.
    void SetHoveredSlot(cInventorySlot* slot);
    const std::vector<cInventorySlot*>& GetUsedSlots() const { return mUsed; }
    const std::vector<cInventorySlot*>& GetFreeSlots() const { return mFree; }
    const std::vector<cVector3>& GetLayout() const { return mLayout; }
    int32_t GetScrollPosition() const { return mScroll; }
    const std::string& GetScrollClip() const { return mScrollClip; }
    cGameInterface* GetOwner() const { return mOwner; }

private:
    bool IsScrollClipPlaying() const;
    cVector3 Step() const;
    // Items of the store that wait for a free slot take the free ones.
    void ShowWaitingItems();

    cGameInterface* mOwner;
    std::vector<cInventorySlot*> mFree;
    std::vector<cInventorySlot*> mUsed;
    std::vector<cVector3> mLayout;
    int32_t mScroll = 0;
    cResourceHandle<cScriptResource> mScript;
    bool mChanged = true;
    cInventorySlot* mHeldSlot = nullptr;
    cInventorySlot* mHoveredSlot = nullptr;
    std::string mScrollClip;
};
