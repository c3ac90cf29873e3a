/*
 * Ties one item's count, picture and label to a place in the strip. SetItem binds the name and
 * AddCount then sets the number, both writing through to the progress store. ProcessInput passes
 * hover and pick to the panel, which remembers the slot concerned. Update runs the zoom and the
 * fade, and gives an emptied slot back through FreeSlot. The fade timer mAppearTime doubles as the
 * release timer, while mAwaiting blocks the release of a slot whose item is still on its way.
 */
#include "sources/interface/inventory_slot.h"

#include "game_scene/source/game_scene.h"
#include "game_scene/source/scene_graphics.h"
#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/win32_input.h"
#include "sources/game_progress.h"
#include "sources/input_codes.h"
#include "sources/interface/game_interface.h"
#include "sources/interface/inventory_panel.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr float kZoomSpeed = 0.6f;
constexpr float kZoomMax = 1.2f;
constexpr float kAppearSeconds = 0.5f;

bool CrossesBox(cSceneObject* object, const float box[6])
{
    // The ray is in the object's local space, so the box (one corner, then the opposite one) needs
    // no transform.
    const cRay ray = object->GetTransform().GetLocalMouseRay();
    return cBoundingBox({box[0], box[1], box[2]}, {box[3], box[4], box[5]}).IntersectsSegment(ray);
}

} // namespace

const cNameId& GetInventorySlotTypeKey()
{
    static const cNameId id("inventory");
    return id;
}

int32_t GetItemPartCount(const std::string& item)
{
    struct Entry {
        std::string_view name;
        int32_t parts;
    };
    static constexpr Entry kParts[] = {
        {"d1_frog_item", 5}, {"d2_book_item", 5}, {"d2_puzzle_item", 5}, {"d4_mirror_item", 8}};
    for (const Entry& entry : kParts)
        if (entry.name == item)
            return entry.parts;
    return 0;
}

int32_t AddItemCount(int32_t count, int32_t delta)
{
    // The sum is taken in 64 bits, so a large delta cannot overflow before the clamp: 9990 + 20
    // gives 9999, and 3 - 5 gives 0.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t(count) + delta, 0, kMaxItemCount));
}

std::string FormatItemCount(int32_t count, int32_t parts)
{
    std::string text = IntToString(count);
    if (count < parts)
        text += "/" + IntToString(parts);
    return text;
}

cInventorySlot::cInventorySlot(cNameId name, cSceneObject* parent) : cSceneObject(name, parent)
{
    if (cGameInterface* gui = cGameInterface::Get()) {
        mPanel = &gui->GetInventory();
        mPanel->RegisterSlot(this);
    }
}

cInventorySlot::~cInventorySlot()
{
    if (mPanel)
        mPanel->UnregisterSlot(this);
}

cSceneObject* cInventorySlot::TextChild() const
{
    return FindChild("text");
}

void cInventorySlot::SetCountText(const std::string& text, bool visible)
{
    if (cSceneObject* child = TextChild()) {
        child->GetProperties().SetString("text", text);
        child->SetVisible(visible);
    }
}

void cInventorySlot::SetItem(const std::string& name)
{
    // Runs before the name check below, so the count is cleared even when the slot already has no
    // name.
    if (name.empty()) {
        mCount = 0;
        SetCountText(std::string(), false);
    }
    if (name == mItem)
        return;
    mAppearTime = kAppearSeconds;
    mAwaiting = true;
    if (name.empty())
        mPicture.Reset();
    else
        mPicture.SetByName(cQualifiedName(cNameId("inventory"), cNameId(name)));
    mItem = name;
    cGameProgress* store = cGameProgress::Current;
    // The entry stays at 0 until AddCount writes the count or erases it.
    if (!name.empty() && store)
        store->itemCounts[name] = 0;
    mParts = GetItemPartCount(name);
    if (cSceneObject* child = TextChild())
        child->SetVisible(mParts > 0);
}

void cInventorySlot::AddCount(int32_t delta)
{
    mCount = AddItemCount(mCount, delta);
    mAwaiting = false;
    cGameProgress* store = cGameProgress::Current;
    if (mCount > 0) {
        if (store)
            store->itemCounts[mItem] = mCount;
    } else {
        // A timer of 0 makes the next Update release the slot, unless ReserveSlot sets mAwaiting
        // before then.
        mAppearTime = 0.0f;
        mCount = 0;
        if (store)
            store->itemCounts.erase(mItem);
        // Used up while the mouse is over the location (the strip takes no
        // input then): its label must not stay on the cursor.
        if (mPanel && mPanel->GetHoveredSlot() == this)
            mPanel->SetHoveredSlot(nullptr);
    }
    // A single ordinary item shows no number, while an item in parts shows one from the first
    // piece, such as 1/5.
    SetCountText(FormatItemCount(mCount, mParts), mCount > 1 || mParts > 0);
}

bool cInventorySlot::IsUnderMouse()
{
    cGameInterface* gui = mPanel ? mPanel->GetOwner() : nullptr;
    cSceneObject* clip = gui ? gui->GetClipRect() : nullptr;
    // Outside the clip rectangle a slot cannot be hit, even where its picture lies under the
    // mouse.
    if (clip && !clip->GetCollision().GetLocalBox().IntersectsSegment(clip->GetTransform().GetLocalMouseRay()))
        return false;
    const cGSceneItemRecord* item = mPicture.GetItem();
    return item && CrossesBox(this, item->box);
}

bool cInventorySlot::ProcessInput()
{
    if (mCount == 0 || !mPanel)
        return false;
    // A slot clears the hover only when it is the hovered one, so it does not wipe the hover of
    // another slot.
    if (IsUnderMouse())
        mPanel->SetHoveredSlot(this);
    else if (mPanel->GetHoveredSlot() == this)
        mPanel->SetHoveredSlot(nullptr);
    if (mPanel->GetHoveredSlot() == this && cWin32Input::GetInstance()->IsKeyPressed(kMouseLeft)) {
        // Stored before the pick, because the panel later compares it with the count to see
        // whether the item was used.
        mPickCount = mCount;
        mPanel->Pick(this);
    }
    return false;
}

void cInventorySlot::Collect(cRenderList& list, const cRenderContext** context)
{
    list.push_back({*context, this});
    for (cSceneObject* child : GetChildList().GetChildren())
        if (child->IsVisible())
            child->Collect(list, context);
}

void cInventorySlot::Update(float dt)
{
    cSceneObject::Update(dt);
    const bool hovered = mPanel && mPanel->GetHoveredSlot() == this;
    // From 1.0 to the maximum of 1.2 takes a third of a second at 0.6 per second.
    if (hovered)
        mZoom = std::min(kZoomMax, mZoom + kZoomSpeed * dt);
    else if (mZoom > 1.0f)
        mZoom = std::max(1.0f, mZoom - kZoomSpeed * dt);
    // Once below 0 the timer rests until SetItem or AddCount sets it again.
    if (mAppearTime >= 0.0f) {
        mAppearTime -= dt;
        if (mCount == 0 && mAppearTime <= 0.0f && !mAwaiting) {
            if (cSceneObject* child = TextChild())
                child->SetVisible(false);
            if (mPanel)
                mPanel->FreeSlot(this);
        }
    }
}

void cInventorySlot::Render()
{
    cDirectGraphics::GetInstance()->SetTextureFilter(platform::kFilterLinear);
    if (!mPicture.GetItem() || mCount == 0)
        return;
    // The scale is applied before the world matrix, so the picture grows about the slot's own
    // origin.
    SetGraphicsWorldMatrix(MatrixScaling(mZoom, mZoom, mZoom) * GetTransform().GetWorldMatrix());
    // The timer falls from 0.5 to 0, so alpha rises from 0 through 0.5 at 0.25 s to 1. A resting
    // negative timer clamps to 1.
    const float alpha = std::clamp(1.0f - 2.0f * mAppearTime, 0.0f, 1.0f);
    mPicture.Draw(MinColor(GetTransform().GetWorldColor(), {1.0f, 1.0f, 1.0f, alpha}));
}
