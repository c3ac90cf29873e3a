#pragma once
// One place of the inventory strip, made for "inventory" descriptions: it
// draws its item's picture ("inventory." + item name), shows the count in
// its child "text" (such as 2/5 for an item gathered in parts), lets the
// player pick the item up and fades a new item in.

#include "game_scene/source/scene_object.h"
#include "graphics/source/directx/gscene_item_ref.h"

#include <cstdint>
#include <string>

class cInventoryPanel;

const cNameId& GetInventorySlotTypeKey(); // "inventory"

// The most pieces of one item a slot holds; more are not counted.
constexpr int32_t kMaxItemCount = 9999;

// count + delta within [0, kMaxItemCount] (0: the item is gone).
int32_t AddItemCount(int32_t count, int32_t delta);

// Parts of the items gathered in pieces, by exact name; 0 for the others.
int32_t GetItemPartCount(const std::string& item);

// The count as the slot shows it: "n", or "n/m" while fewer than the m
// parts are held.
std::string FormatItemCount(int32_t count, int32_t parts);

class cInventorySlot : public cSceneObject {
public:
    // Joins the free slots of the interface's panel when an interface exists.
    cInventorySlot(cNameId name, cSceneObject* parent);
    ~cInventorySlot() override;

    cNameId GetType() const override { return GetInventorySlotTypeKey(); }
    // Hover and pick; never takes the input.
    bool ProcessInput() override;
    // Always drawn, then the children.
    void Collect(cRenderList& list, const cRenderContext** context) override;
    void Update(float dt) override;
    void Render() override;
    virtual const char* GetTypeName() const { return "inventory"; }

    // A new name binds the picture and starts the appear fade; the empty
    // name empties the slot.
    void SetItem(const std::string& name);
    // Adds to the count and writes it through to the progress store; a count
    // of 0 or less erases the item there.
    void AddCount(int32_t delta);

    const std::string& GetItem() const { return mItem; }
    int32_t GetCount() const { return mCount; }
    int32_t GetPickCount() const { return mPickCount; }
    void SetPickCount(int32_t count) { mPickCount = count; }
    int32_t GetParts() const { return mParts; }
    float GetZoom() const { return mZoom; }
    float GetAppearTime() const { return mAppearTime; }
    bool IsAwaiting() const { return mAwaiting; }
    void SetAwaiting(bool on) { mAwaiting = on; }
    const cGSceneItemRef& GetPicture() const { return mPicture; }

    // The panel forgets its slots when it goes first.
    void DetachPanel() { mPanel = nullptr; }
    // The slot's mouse test: the clip rectangle (when the interface has one)
    // and the picture's box.
    bool IsUnderMouse();

private:
    cSceneObject* TextChild() const;
    void SetCountText(const std::string& text, bool visible);

    cInventoryPanel* mPanel = nullptr;
    cGSceneItemRef mPicture;
    float mZoom = 1.0f;
    std::string mItem;
    int32_t mCount = 0;
    int32_t mPickCount = 0;
    int32_t mParts = 100;
    float mAppearTime = -0.1f;
    bool mAwaiting = false;
};
