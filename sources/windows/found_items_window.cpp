/*
 * Shows found items as a centred row of pictures and hands them to the inventory, either by flight
 * or directly. mPictures and mNames grow together in AddItem and share one index, which Render and
 * Accept rely on. Items must be added before Show, since it starts the effects along the row as it
 * stands then. Accept hides the window, launches the items and empties both lists, so the
 * destructor has only unaccepted items left to give.
 */
#include "sources/windows/found_items_window.h"

#include "game_scene/source/resource_scene.h"
#include "game_scene/source/scene_graphics.h"
#include "game_scene/source/screen_helpers.h"
#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/gscene_item_ref.h"
#include "graphics/source/directx/win32_input.h"
#include "resource_man/source/resource_handle.h"
#include "sources/game.h"
#include "sources/input_codes.h"
#include "sources/interface/game_interface.h"
#include "sources/interface/inventory_slot.h"

namespace {

constexpr float kSlotY = 34.5f;

float WidthOf(const cGSceneItemRef& picture)
{
    // A picture without an item takes no room in the row.
    const cGSceneItemRecord* item = picture.GetItem();
    return item ? item->box[3] - item->box[0] : 0.0f;
}

} // namespace

cFoundItemsWindow::cFoundItemsWindow(cNameId name, cSceneObject* parent) : cModalWindow(name, parent)
{
    cResourceHandle<cResourceScene> scene("window_found");
    if (scene && scene->GetRoot())
        ApplyDescription(*scene->GetRoot());
    mMessage = FindByMarker("message");
    SetSort(1, false);
    SetChildHandler(cNameId("ok"), cNameId("on_click"), ScreenHandler(this, &cFoundItemsWindow::Accept));
}

cFoundItemsWindow::~cFoundItemsWindow()
{
    cGameInterface* gui = cGameInterface::Get();
    if (!gui)
        return;
    for (const std::string& item : mNames)
        gui->GetInventory().AddItem(item, 1);
    gui->ForgetFoundItemsWindow(this);
}

void cFoundItemsWindow::AddItem(const std::string& item, const std::string& pictureKey)
{
    auto picture = std::make_unique<cGSceneItemRef>();
    picture->SetByName(cQualifiedName(cNameId("inventory"), cNameId(pictureKey.empty() ? item : pictureKey)));
    mPictures.push_back(std::move(picture));
    mNames.push_back(item);
}

std::vector<float> cFoundItemsWindow::GetRowPositions() const
{
    std::vector<float> row;
    if (!mMessage)
        return row;
    // The first width is left out because n pictures have n - 1 steps between them. Three pictures
    // 40 wide around x 500 give a width of 80 and the positions 460, 500 and 540.
    float width = 0.0f;
    for (size_t i = 1; i < mPictures.size(); ++i)
        width += WidthOf(*mPictures[i]);
    float x = mMessage->GetTransform().GetWorldMatrix().m[3][0] - width / 2.0f;
    for (const auto& picture : mPictures) {
        row.push_back(x);
        x += WidthOf(*picture);
    }
    return row;
}

bool cFoundItemsWindow::ProcessInput()
{
    if (cWin32Input::GetInstance()->IsKeyPressed(kMouseLeft))
        Accept();
    return cModalWindow::ProcessInput();
}

void cFoundItemsWindow::Show()
{
    if (!mNames.empty() && mMessage) {
        const cMatrix& at = mMessage->GetTransform().GetWorldMatrix();
        if (cGameInterface* gui = cGameInterface::Get())
            for (float x : GetRowPositions())
                for (const auto& [effect, loop] :
                     {std::pair{"item_light_new", true}, std::pair{"item_flash_new", false}}) {
                    const int32_t id = gui->SpawnEffect(effect, {x, at.m[3][1], at.m[3][2] - 10.0f}, loop, 1.0f);
                    // Ids of 0 or below are not kept, so Hide passes only positive ones to
                    // StopEffect.
                    if (id > 0)
                        mEffectIds.push_back(id);
                }
    }
    cModalWindow::Show();
}

void cFoundItemsWindow::Hide()
{
    cModalWindow::Hide();
    if (cGameInterface* gui = cGameInterface::Get())
        for (int32_t id : mEffectIds)
            gui->StopEffect(id);
    // Cleared so that a later Show starts its own set and a second Hide stops nothing twice.
    mEffectIds.clear();
}

void cFoundItemsWindow::Collect(cRenderList& list, const cRenderContext** context)
{
    list.push_back({*context, this});
    for (cSceneObject* child : GetChildList().GetChildren())
        if (child->IsVisible())
            child->Collect(list, context);
}

void cFoundItemsWindow::Render()
{
    if (mPictures.empty() || !mMessage || !cDirectGraphics::GetDevice())
        return;
    cDirectGraphics* graphics = cDirectGraphics::GetInstance();
    // The old depth test is read first and put back at the end, so later drawing finds the state
    // unchanged.
    const bool depth = graphics->GetDepthTest();
    graphics->SetDepthTest(false);
    cMatrix world = mMessage->GetTransform().GetWorldMatrix();
    const std::vector<float> row = GetRowPositions();
    for (size_t i = 0; i < mPictures.size(); ++i) {
        world.m[3][0] = row[i];
        SetGraphicsWorldMatrix(world);
        mPictures[i]->Draw(GetTransform().GetWorldColor());
    }
    graphics->SetDepthTest(depth);
}

void cFoundItemsWindow::Accept(cSceneObject*)
{
    // The press that accepted and the "ok" button's click come in the same
    // showing: only the first one counts.
    if (!IsShown())
        return;
    Hide();
    cGameInterface* gui = cGameInterface::Get();
    // Built from mPictures, so it is read before the lists are cleared below. Without a message it
    // is empty, and the flights start from the window's own matrix.
    const std::vector<float> row = GetRowPositions();
    for (size_t i = 0; gui && i < mNames.size(); ++i) {
        cSceneObject* slot = gui->GetInventory().ReserveSlot(mNames[i]);
        if (!slot) {
            // A full strip: the item is held at once instead of being lost.
            gui->GetInventory().AddItem(mNames[i], 1);
            continue;
        }
        cMatrix start = mMessage ? mMessage->GetTransform().GetWorldMatrix() : GetTransform().GetWorldMatrix();
        if (i < row.size())
            start.m[3][0] = row[i];
        // The flight ends at the slot's own x and depth, but at the fixed height kSlotY.
        cMatrix target = slot->GetTransform().GetWorldMatrix();
        target.m[3][1] = kSlotY;
        gui->AddFlyingItem(mNames[i], 1, start, target);
    }
    // Emptied before the event is raised, so if the window is destroyed from then on, its
    // destructor does not add the items a second time.
    mPictures.clear();
    mNames.clear();
    if (cGame* game = cGame::GetGame())
        game->RaiseEvent("on_items_acquired");
}
