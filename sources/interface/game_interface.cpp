#include "sources/interface/game_interface.h"

#include "basic/source/text_manager.h"
#include "basic/source/win32/text_helpers.h"
#include "flume/include/flume.h"
#include "game_scene/source/effect_sound.h"
#include "game_scene/source/game_scene.h"
#include "game_scene/source/model_component.h"
#include "game_scene/source/resource_scene.h"
#include "game_scene/source/scene_graphics.h"
#include "graphics/source/default/direct_graphics_text.h"
#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/win32_input.h"
#include "game_scene/source/screen_helpers.h"
#include "platform/shell/message_box.h"
#include "sources/game.h"
#include "sources/game_progress.h"
#include "sources/input_codes.h"
#include "sources/interface/inventory_slot.h"
#include "sources/dialogue/dialogue_manager.h"
#include "sources/ispy/ispy_manager.h"
#include "sources/location/game_location.h"
#include "sources/location/location_game.h"
#include "sources/objects/game_particles.h"
#include "sources/objects/mouse_box.h"

#include <algorithm>
#include <cstdio>

float gHintRechargeTime = 70.0f;

namespace {

constexpr uint32_t kKeyF4 = 0x3E;
constexpr uint32_t kKeyF6 = 0x40;
constexpr uint32_t kKeyF7 = 0x41;
constexpr int32_t kIconCount = 7;
constexpr float kLabelDepth = -1700.0f;

const cNameId& OnClickEvent()
{
    static const cNameId id("on_click");
    return id;
}

void PlaySound(const char* name)
{
    PlayEffectSound(cSndResourceHandle(name));
}

std::string Numbered(const char* format, int32_t n)
{
    char name[32];
    std::snprintf(name, sizeof(name), format, n);
    return name;
}

std::string GlobalVariable(const std::string& name)
{
    cGameProgress* store = cGameProgress::Current;
    if (!store)
        return std::string();
    auto section = store->variables.find("global");
    if (section == store->variables.end())
        return std::string();
    auto it = section->second.find(name);
    return it == section->second.end() ? std::string() : it->second;
}

// The icon's location is the current one.
bool IsCurrentLocation(cSceneObject* icon)
{
    cGameLocation* current = location_game::GetCurrentLocation();
    return current && icon->GetProperties().GetString("scene") == current->GetLocationName();
}

cSceneObject* FindUnder(cSceneObject* root, const char* marker)
{
    return root ? root->FindByMarker(marker) : nullptr;
}

template <class Method>
cFunctorRef Handler(cGameInterface* gui, Method method)
{
    return MakeMethodFunctor<void(cSceneObject*)>(gui, method);
}

cFunctorRef LinkHandler(void (*call)(cSceneObject*))
{
    return MakePlainFunctor<void(cSceneObject*)>(call);
}

} // namespace

cGameInterface::cGameInterface(cNameId name, cSceneObject* parent) : cWindow(name, parent), mInventory(this)
{
    // Before the scene is built, so that the slots find the panel.
    gInterface = this;
    {
        cResourceHandle<cResourceScene> description(name);
        if (cResourceScene* scene = description.Get())
            if (const cSceneDescription* root = scene->GetRoot())
                ApplyDescription(*root);
    }

    mTooltip = Element("tooltip");
    mDiary = Element("diary");
    if (mDiary)
        mDiary->SetEventHandler(OnClickEvent(), LinkHandler(+[](cSceneObject*) {
                                    if (cGame* game = cGame::GetGame())
                                        game->OnDiaryButton();
                                }));
    mHint = Element("hint");
    mExit = Element("exit");
    if (mExit) {
        mExit->SetEventHandler(OnClickEvent(), Handler(this, &cGameInterface::OnExitClick));
        mExit->SetEnabled(false);
        mExit->SetVisible(false);
    }
    if (cSceneObject* skip = Element("skip"))
        skip->SetVisible(false);
    mMapButton = Element("map_button");
    if (mMapButton) {
        mMapButton->SetEnabled(true);
        mMapButton->SetVisible(true);
        if (cSceneObject* press = mMapButton->FindChild("map_icon"))
            press->SetEventHandler(OnClickEvent(), Handler(this, &cGameInterface::OnMapClick));
    }
    mBaggage = Element("baggage");
    if (mBaggage) {
        mBaggage->SetEnabled(true);
        mBaggage->SetVisible(true);
        mBaggage->SetEventHandler(OnClickEvent(), Handler(this, &cGameInterface::OnBaggageClick));
    }
    mGoals = Element("goals");
    if (mGoals) {
        mGoals->SetEnabled(true);
        mGoals->SetVisible(true);
        mGoals->SetEventHandler(OnClickEvent(), Handler(this, &cGameInterface::OnGoalsClick));
    }

    UpdateMap(GlobalVariable("CurDayName"));

    mMenu = Element("menu");
    mInventory.RecordLayout();
    mHoveredMapIcon.clear();
    mInventoryObject = Element("inv_panel");
    mClipRect = mInventoryObject ? mInventoryObject->FindChild("clip_rect") : nullptr;

    mSearch = std::make_unique<cIspyManager>(this);

    SetSort(kSort, true);
    SetChildHandler(cNameId("hint"), OnClickEvent(), Handler(this, &cGameInterface::OnHintClick));
    SetChildHandler(cNameId("arrows_r"), OnClickEvent(), Handler(this, &cGameInterface::OnArrowRight));
    SetChildHandler(cNameId("arrows_l"), OnClickEvent(), Handler(this, &cGameInterface::OnArrowLeft));
    SetChildHandler(cNameId("menu"), OnClickEvent(), LinkHandler(+[](cSceneObject*) {
                        if (cGame* game = cGame::GetGame())
                            game->OpenGameMenu();
                    }));
    SetSort(kSort + 1, false);
    mCursorLabel.SetFont(8);

    mInventory.Rebuild();

    Play("hide_inv_panel");
    mModeFlags = 0;
    mEffectCounter = 1;

    for (const char* line : {"task1", "task2"})
        if (cSceneObject* task = Element(line))
            task->SetVisible(false);
    mHintHighlightTime = -1.0f;

    if (cGameProgress* store = cGameProgress::Current)
        ApplyStoredButtons(store->buttonStates);
}

cGameInterface::~cGameInterface()
{
    LandFlyingItems();
    if (gInterface == this)
        gInterface = nullptr;
    mFades.clear();
    mEffects.clear();
    mCursorPicture.Reset();
    mSearch.reset();
}

// ---- helpers

cSceneObject* cGameInterface::Element(const char* marker) const
{
    return FindByMarker(marker);
}

void cGameInterface::Play(const char* clip)
{
    GetControllers().Play(cNameId(clip));
}

void cGameInterface::Stop(const char* clip)
{
    GetControllers().Stop(cNameId(clip));
}

bool cGameInterface::IsPlayingOn(const cSceneObject* object, const char* a, const char* b) const
{
    return object && (IsObjectAnimationPlaying(object, a) || IsObjectAnimationPlaying(object, b));
}

void cGameInterface::CallLocationInterface(const char* what)
{
    if (cGameLocation* location = location_game::GetCurrentLocation())
        location->CallScript("onInterface", what);
}

void cGameInterface::StopHintFill()
{
    if (auto* fill = dynamic_cast<cGameParticles*>(FindUnder(mHint, "p_medalion_hint_fill")))
        fill->Stop();
}

// ---- show and hide

void cGameInterface::Show()
{
    cWindow::Show();
    if (mSearch)
        mSearch->ClearPanel();
    GetTransform().SetLocalMatrix(MatrixTranslation(0.0f, 0.0f, -100.0f));
    if (mMap && !mMap->IsVisible())
        mMap->SetVisible(true);
    if (mDiary && !mDiary->IsVisible())
        mDiary->SetVisible(true);
    ShowChargeDisplay();
}

void cGameInterface::Hide()
{
    // The store keeps the button states the scripts asked for
    // (game_update_panel), not what shows now: a search or a minigame hides
    // the diary only while it runs, and a save made then would keep it
    // hidden for good.
    LandFlyingItems();
    Stop("close");
    cWindow::Hide();
}

void cGameInterface::LandFlyingItems()
{
    std::vector<cFlyingItem> landing;
    landing.swap(mFlying);
    for (const cFlyingItem& item : landing)
        if (!item.GetItem().empty())
            mInventory.AddItem(item.GetItem(), item.GetPayload());
}

void cGameInterface::OnMinigameDeleted(cWindow* minigame)
{
    // Its pieces may still have fades queued; they go with it.
    if (minigame)
        RemoveFadesUnder(minigame);
    if (minigame && mOpenMinigame == minigame)
        mOpenMinigame = nullptr;
    if (minigame && mFoundItemsWindow == minigame)
        mFoundItemsWindow = nullptr;
}

// ---- panel

void cGameInterface::SetElementState(cSceneObject* element, bool on)
{
    if (!element)
        return;
    if (!on && element->IsVisible()) {
        QueueFade(true, element);
    } else if (on && !element->IsVisible()) {
        element->SetVisible(true);
        QueueFade(false, element);
    }
    element->SetEnabled(on);
}

void cGameInterface::SetButtonState(const std::string& name, bool on)
{
    if (name == "diary") {
        SetElementState(mDiary, on);
    } else if (name == "inventory") {
        SetElementState(mBaggage, on);
    } else if (name == "map_button") {
        OpenMap(true);
        SetElementState(mMapButton, on);
    } else if (name == "map") {
        OpenMap(on);
    } else if (name == "hint") {
        SetElementState(mHint, on);
        if (on)
            if (cGameProgress* store = cGameProgress::Current)
                store->hintCharge = 0.999f;
    } else if (name == "goals") {
        SetElementState(mGoals, on);
    } else if (name == "panel") {
        if (on) {
            Play("panel_show");
        } else {
            Play("panel_hide");
            StopHintFill();
        }
    } else if (name == "exit") {
        if (mMenu)
            mMenu->SetEnabled(on);
    }
}

void cGameInterface::ApplyStoredButtons(const std::array<uint8_t, 4>& states)
{
    SetButtonState("hint", states[0] != 0);
    // The map button without opening the map: a started or loaded game
    // shows the map only when the player opens it.
    SetElementState(mMapButton, states[1] != 0);
    SetButtonState("goals", states[2] != 0);
    SetButtonState("diary", states[3] != 0);
}

void cGameInterface::OnLocationRun()
{
    // A location reached opens the map again, unless the player closed it.
    if (mMapWanted)
        OpenMap(true);
}

void cGameInterface::ShowInventoryStrip(bool on)
{
    const bool playing = IsPlayingOn(mInventoryObject, "show_inv_panel", "hide_inv_panel");
    if (on) {
        if (!TestMode(kInventoryShown | kIspyPanelShown) && !playing) {
            Play("show_inv_panel");
            mModeFlags |= kInventoryShown;
        }
    } else if (TestMode(kInventoryShown) && !playing) {
        Play("hide_inv_panel");
        mModeFlags &= ~kInventoryShown;
    }
}

void cGameInterface::SetMapIconsEnabled(bool enabled)
{
    if (!mMap)
        return;
    mMap->SetEnabled(enabled);
    for (int32_t n = 1; n <= kIconCount; ++n)
        if (cSceneObject* icon = mMap->FindChild(Numbered("map%d", n).c_str()))
            icon->SetEnabled(enabled && icon->IsVisible() && !IsCurrentLocation(icon));
}

void cGameInterface::ShowIspyPanel(bool on)
{
    ShowTaskLines(false);
    if (on) {
        if (TestMode(kIspyPanelShown))
            return;
        if (TestMode(kMapOpen))
            CloseMap();
        if (TestMode(kInventoryShown)) {
            Play("hide_inv_panel");
            mModeFlags &= ~kInventoryShown;
        }
        if (!IsPlayingOn(this, "show_ispy_panel", "hide_ispy_panel"))
            Play("show_ispy_panel");
        mModeFlags |= kIspyPanelShown;
        return;
    }
    if (!TestMode(kIspyPanelShown) || IsPlayingOn(this, "show_ispy_panel", "hide_ispy_panel"))
        return;
    Play("hide_ispy_panel");
    mModeFlags &= ~kIspyPanelShown;
    if (cSceneObject* text = Element("gametext"))
        text->GetProperties().SetString("text", std::string());
    // The map comes back as it was before the panel closed it.
    if (mMapWanted)
        OpenMap(true);
}

void cGameInterface::OpenMap(bool open)
{
    mMapWanted = open;
    if (open) {
        if (!TestMode(kIspyPanelShown | kMapOpen) && !IsPlayingOn(mMapButton, "open", "close")) {
            Play("open");
            mModeFlags |= kMapOpen;
        }
        SetMapIconsEnabled(true);
        return;
    }
    if (TestMode(kMapOpen) && !IsPlayingOn(mMapButton, "close", "open"))
        CloseMap();
}

void cGameInterface::CloseMap()
{
    Play("close");
    mModeFlags &= ~kMapOpen;
    // The label of a hovered icon goes with the map, whichever way it closes.
    SetCursorText(std::string(), std::string(), std::string());
    mHoveredMapIcon.clear();
    SetMapIconsEnabled(false);
}

void cGameInterface::UpdateMap(const std::string& day)
{
    if (mMap)
        for (int32_t n = kIconCount; n >= 1; --n)
            if (cSceneObject* object = mMap->FindChild(Numbered("map_%d", n).c_str()))
                object->SetEnabled(false);
    mMap = mMapButton && !day.empty() ? mMapButton->FindChild(day.c_str()) : nullptr;
    if (!mMap)
        return;
    for (int32_t n = 1; n <= kIconCount; ++n) {
        if (cSceneObject* picture = mMapButton->FindChild(Numbered("map_day_%d", n).c_str()))
            picture->SetVisible(false);
        if (cSceneObject* picture = mMapButton->FindChild(Numbered("map_day_%dd", n).c_str()))
            picture->SetVisible(false);
    }
    mMap->SetVisible(true);
    if (cGameProgress* store = cGameProgress::Current)
        store->variables["global"]["CurDayName"] = day;
    for (int32_t n = 1; n <= kIconCount; ++n) {
        const std::string name = Numbered("map%d", n);
        cSceneObject* icon = mMap->FindChild(name.c_str());
        if (!icon)
            continue;
        icon->SetEventHandler(OnClickEvent(), LinkHandler(+[](cSceneObject* clicked) {
                                  if (cGame* game = cGame::GetGame())
                                      game->OnMapButton(clicked);
                              }));
        const bool available = GlobalVariable(name) == "true";
        icon->SetEnabled(available);
        icon->SetVisible(available);
    }
}

void cGameInterface::SetMapIcon(int32_t location, bool available)
{
    // The name takes a single digit.
    const std::string name = "map" + std::string(1, char('0' + std::clamp(location, 0, 9)));
    cSceneObject* icon = mMap ? mMap->FindChild(name.c_str()) : nullptr;
    // A location script gives its icon again at every load: only a new
    // icon sounds and opens the map.
    if (icon && GlobalVariable(name) == (available ? "true" : "false") && icon->IsVisible() == available)
        return;
    PlaySound("new_ico_map");
    if (icon) {
        icon->SetEnabled(IsCurrentLocation(icon) ? false : available);
        icon->SetVisible(available);
        if (cGameProgress* store = cGameProgress::Current)
            store->variables["global"][name] = available ? "true" : "false";
    }
    OpenMap(true);
}

cSceneObject* cGameInterface::GetAvailableMapIcon(int32_t index) const
{
    if (!mMap || index < 0 || index >= kIconCount)
        return nullptr;
    const std::string name = Numbered("map%d", index + 1);
    if (GlobalVariable(name) != "true")
        return nullptr;
    return mMap->FindChild(name.c_str());
}

void cGameInterface::SetMinigameMode(bool on)
{
    if (mExit) {
        mExit->SetEnabled(on);
        mExit->SetVisible(on);
    }
    if (cSceneObject* skip = Element("skip"))
        skip->SetVisible(on);
    if (cSceneObject* hint1 = Element("hint1"))
        hint1->SetVisible(!on);
}

bool cGameInterface::IsMouseOver()
{
    for (cSceneObject* element : {mBaggage, mDiary, mGoals, mMapButton, mMenu, mHint})
        if (element && element->IsVisible() && IsMouseOverBox(element))
            return true;
    if (!mMap)
        return false;
    const cRay& ray = cGameScene::GetInstance()->GetMouseRay();
    for (int32_t n = 1; n <= kIconCount; ++n) {
        cSceneObject* icon = mMap->FindChild(Numbered("map%d", n).c_str());
        if (icon && icon->IsEnabled() &&
            icon->GetCollision().GetLocalBox().IntersectsSegment(icon->GetTransform().GetLocalRay(ray)))
            return true;
    }
    return false;
}

void cGameInterface::AddFlyingItem(const std::string& item, int32_t count, const cMatrix& start, const cMatrix& target)
{
    cGSceneItemRef picture;
    picture.SetByName(cQualifiedName("inventory." + item));
    AddFlyingItem(cFlyingItem(item, count, picture, start, target, 0.0f));
}

void cGameInterface::EnableMapButton(bool on)
{
    if (cSceneObject* button = FindByMarker("map_button"))
        button->SetEnabled(on);
}

bool cGameInterface::IsClipRectUnderMouse() const
{
    return mClipRect &&
           mClipRect->GetCollision().GetLocalBox().IntersectsSegment(mClipRect->GetTransform().GetLocalMouseRay());
}

void cGameInterface::SetCursorPictureOf(cSceneObject* object)
{
    auto* model = object ? dynamic_cast<cModelComponent*>(object->GetComponent()) : nullptr;
    if (model)
        SetCursorPicture(model->GetPicture());
    else
        ClearCursorPicture();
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

// ---- click handlers

void cGameInterface::OnBaggageClick(cSceneObject*)
{
    ShowInventoryStrip(!TestMode(kInventoryShown));
    CallLocationInterface("inventory");
}

// Each press opens the map or closes it, whoever opened it.
void cGameInterface::OnMapClick(cSceneObject*)
{
    OpenMap(!TestMode(kMapOpen));
}

void cGameInterface::OnExitClick(cSceneObject*)
{
    mInventory.Pick(nullptr);
    SetMinigameMode(false);
    if (mOpenMinigame) {
        cWindow* minigame = mOpenMinigame;
        mOpenMinigame = nullptr;
        minigame->Hide();
    } else {
        if (cGame* game = cGame::GetGame())
            game->ClosePanelLocation();
    }
    if (cGame* game = cGame::GetGame())
        game->SetMinigameActive(false);
}

void cGameInterface::OnArrowRight(cSceneObject*)
{
    mInventory.ScrollBack();
}

void cGameInterface::OnArrowLeft(cSceneObject*)
{
    mInventory.ScrollForward();
}

// ---- effects

int32_t cGameInterface::SpawnEffect(const std::string& name, const cVector3& position, bool loop, float scale)
{
    // A failed effect leaves its number to the next one.
    cScopedLock lock(mEffectLock);
    if (!SpawnEffectAs(mEffectCounter, name, position, loop, scale))
        return -1;
    return mEffectCounter++;
}

int32_t cGameInterface::ReserveEffectId()
{
    cScopedLock lock(mEffectLock);
    return mEffectCounter++;
}

bool cGameInterface::SpawnEffectAs(int32_t id, const std::string& name, const cVector3& position, bool loop,
                                   float scale)
{
    auto* object = new cGameParticles(cNameId("part_" + IntToString(id)), this);
    cPropertyTable& properties = object->GetProperties();
    properties.SetString("effect", name);
    properties.SetString("onStart", "close");
    properties.SetString("isloop", loop ? "true" : "false");
    properties.SetString("offset", "0");
    object->GetTransform().SetWorldMatrix(MatrixTranslation(position.x, position.y, position.z));
    object->ApplyProperties();
    object->Play("close", scale, loop);

    uint32_t groupId = 0;
    if (IEmitterGroup* group = object->GetEmitterGroup(&groupId)) {
        mEffects.push_back({object, group, groupId, id});
        return true;
    }
    platform::ShowMessageBox(platform::MessageBoxIcon::kInformation, "Message",
                             "Can't found particles effect named " + name + "!");
    // A child without an effect would stay for ever.
    delete object;
    return false;
}

void cGameInterface::StopEffect(int32_t id)
{
    for (Effect& effect : mEffects)
        if (effect.effectId == id && effect.group->IsExist(effect.groupId))
            effect.group->Stop();
}

void cGameInterface::UpdateEffects()
{
    std::erase_if(mEffects, [](const Effect& effect) {
        if (effect.group->IsExist(effect.groupId))
            return false;
        effect.object->MarkForDelete();
        return true;
    });
}

// ---- cursor

void cGameInterface::SetCursorPicture(const cGSceneItemRef& picture)
{
    mCursorPicture.Assign(picture);
}

void cGameInterface::SetCursorText(const std::string& chapter, const std::string& section, const std::string& name)
{
    if (name.empty()) {
        mCursorText.clear();
        mCursorLabel.Layout({}, std::u16string());
        return;
    }
    mCursorLabel.SetFont(15);
    const std::u16string& text =
        cTextManager::GetInstance()->GetText(cTextKey(cNameId(chapter), cNameId(section), cNameId(name)));
    const platform::Viewport viewport = cDirectGraphics::GetInstance()->GetViewport();
    const platform::Rect rect{int32_t(viewport.x), int32_t(viewport.y), int32_t(viewport.x + viewport.width),
                              int32_t(viewport.y + viewport.height)};
    mCursorText = text;
    mCursorLabel.Layout(rect, text);
}

std::string cGameInterface::GetHeldItemName() const
{
    if (cInventorySlot* slot = mInventory.GetHeldSlot())
        return slot->GetItem();
    return mHeldItemName;
}

// ---- fades

void cGameInterface::QueueFade(bool hide, cSceneObject* object)
{
    if (object)
        mFades.push_back({hide, kFadeSeconds, object});
}

void cGameInterface::EndFade(const Fade& fade)
{
    const bool visible = !fade.hide;
    if (fade.object->IsVisible() != visible) {
        fade.object->SetVisible(visible);
        fade.object->SetFlags(kVisibilityChanged, true, false);
    }
    fade.object->GetTransform().SetLocalColor({1.0f, 1.0f, 1.0f, 1.0f});
}

void cGameInterface::FlushFades()
{
    std::vector<Fade> fades;
    fades.swap(mFades);
    for (const Fade& fade : fades)
        EndFade(fade);
}

void cGameInterface::RemoveFadesUnder(cSceneObject* object)
{
    // The object's own fade goes with it, as those of everything under it.
    std::erase_if(mFades, [object](const Fade& fade) {
        for (cSceneObject* up = fade.object; up; up = up->GetParent())
            if (up == object)
                return true;
        return false;
    });
}

bool cGameInterface::HasPendingFade(const std::string& name, bool hide) const
{
    return std::any_of(mFades.begin(), mFades.end(), [&](const Fade& fade) {
        return fade.hide == hide && fade.object->GetName().GetString() == name;
    });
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
    if (input->IsKeyPressed(kMouseLeft) && IsMouseOver()) {
        cGame* game = cGame::GetGame();
        if (!game || !game->IsPanelTextShown())
            mInventory.Pick(nullptr);
    }
    if (input->IsKeyPressed(kDeviceKeyboard * 256 + kKeyF6))
        Play("hint_complete");
    if (input->IsKeyPressed(kDeviceKeyboard * 256 + kKeyF7))
        Stop("hint_complete");
    if (cDialogueManager::IsHoldingInput()) {
        cDialogueManager::GetCurrent()->OnClick();
        return true;
    }
    return GetState() != kWorking;
}

void cGameInterface::Update(float dt)
{
    UpdateTooltip(dt);
    mInventory.Update(dt);

    for (size_t i = 0; i < mFlying.size();) {
        if (mFlying[i].Step(dt)) {
            ++i;
            continue;
        }
        const cFlyingItem landed = std::move(mFlying[i]);
        mFlying.erase(mFlying.begin() + static_cast<std::ptrdiff_t>(i));
        if (!landed.GetItem().empty())
            mInventory.AddItem(landed.GetItem(), landed.GetPayload());
    }

    for (size_t i = 0; i < mFades.size();) {
        Fade& fade = mFades[i];
        fade.remaining -= dt;
        if (fade.remaining <= 0.0f) {
            const Fade ended = fade;
            mFades.erase(mFades.begin() + static_cast<std::ptrdiff_t>(i));
            EndFade(ended);
            continue;
        }
        const float share = fade.remaining / kFadeSeconds;
        fade.object->SetVisible(true);
        fade.object->GetTransform().SetLocalColor({1.0f, 1.0f, 1.0f, fade.hide ? share : 1.0f - share});
        ++i;
    }

    cWindow::Update(dt);
    if (cDialogueManager* dialogues = cDialogueManager::GetCurrent())
        dialogues->Update(dt);
    UpdateHintCharge(dt);
    UpdateTaskLines();
    UpdateHintHighlight(dt);
    UpdateMapWish();
    UpdateMapHover();
    UpdateGameTextLine();
    UpdateEffects();
}

void cGameInterface::UpdateGameTextLine()
{
    // The bottom panel shows the search's list while the room's search runs;
    // a line a script prints then (loc_print) waits hidden under it. A
    // minigame's own line shows over the room's list.
    cSceneObject* line = Element("gametext");
    if (!line)
        return;
    const cGame* game = cGame::GetGame();
    const bool minigame = mOpenMinigame || (game && (game->IsMinigameActive() || game->IsScriptedMinigame()));
    const bool shown = minigame || !mSearch || !mSearch->HasTargets();
    if (line->IsVisible() != shown) {
        line->SetVisible(shown);
        line->SetFlags(kVisibilityChanged, true, false);
    }
}

void cGameInterface::UpdateMapWish()
{
    // An opening dropped while the map's last clip still played (a clip
    // played while its button was hidden ends only once it shows) is made
    // when the clip is over.
    if (mMapWanted && mMap && !TestMode(kMapOpen | kIspyPanelShown) && mMapButton && mMapButton->IsVisible() &&
        !IsPlayingOn(mMapButton, "open", "close"))
        OpenMap(true);
}

void cGameInterface::UpdateMapHover()
{
    if (!mMap || !TestMode(kMapOpen))
        return;
    const cRay& ray = cGameScene::GetInstance()->GetMouseRay();
    cSceneObject* hovered = nullptr;
    // Icons of a map that is not on screen (its button hidden) describe nothing.
    const bool shown = mMap->IsVisible() && (!mMapButton || mMapButton->IsVisible());
    // Every icon is described, the sixth and seventh as the first five: a
    // story's later locations take those places.
    for (int32_t n = 1; shown && n <= kIconCount; ++n) {
        cSceneObject* icon = mMap->FindChild(Numbered("map%d", n).c_str());
        if (icon && icon->IsVisible() &&
            icon->GetCollision().GetLocalBox().IntersectsSegment(icon->GetTransform().GetLocalRay(ray)))
            hovered = icon;
    }
    if (hovered) {
        const std::string name = hovered->GetName().GetString();
        if (name != mHoveredMapIcon) {
            SetCursorText("map_description", GlobalVariable("CurDayName"), name);
            mHoveredMapIcon = name;
        }
    } else if (!mHoveredMapIcon.empty()) {
        SetCursorText(std::string(), std::string(), std::string());
        mHoveredMapIcon.clear();
    }
}

void cGameInterface::Collect(cRenderList& list, const cRenderContext** context)
{
    list.push_back({*context, this});
    for (cSceneObject* child : GetChildList().GetChildren())
        if (child->IsVisible())
            child->Collect(list, context);
}

void cGameInterface::Render()
{
    for (cFlyingItem& item : mFlying)
        item.Draw();
    const cVector3 mouse = cGameScene::GetInstance()->GetMouseRay().origin;
    if (HasCursorText()) {
        const platform::Viewport viewport = cDirectGraphics::GetInstance()->GetViewport();
        const cBoundingBox& bounds = mCursorLabel.GetBounds();
        const cBoundingBox half(bounds.min * 0.5f, bounds.max * 0.5f);
        const cBoundingBox inside({20.0f, 20.0f, 0.0f},
                                  {float(viewport.width) - 20.0f, float(viewport.height) - 20.0f, 0.0f});
        cVector2 at{mouse.x, mouse.y + 20.0f};
        inside.ClampInside(half, at);
        cMatrix world = MatrixScaling(0.5f, 0.5f, 1.0f);
        // A dark outline first (four copies a pixel off): the white letters
        // stay readable over the map's paper and light rooms.
        for (const cVector2 off :
             {cVector2{1.0f, -1.0f}, cVector2{-1.0f, -1.0f}, cVector2{1.0f, 1.0f}, cVector2{-1.0f, 1.0f}}) {
            world.SetTranslation({at.x + off.x, at.y + off.y, kLabelDepth});
            SetGraphicsWorldMatrix(world);
            cDirectGraphicsText::GetInstance()->DrawText(mCursorLabel, {0.15f, 0.09f, 0.04f, 1.0f});
        }
        world.SetTranslation({at.x, at.y, kLabelDepth});
        SetGraphicsWorldMatrix(world);
        cDirectGraphicsText::GetInstance()->DrawText(mCursorLabel, {1.0f, 1.0f, 1.0f, 1.0f});
    }
    if (HasCursorPicture()) {
        SetGraphicsWorldMatrix(MatrixTranslation(mouse.x + mCursorPictureOffset.x, mouse.y + mCursorPictureOffset.y,
                                                 mCursorPictureOffset.z));
        mCursorPicture.Draw(GetTransform().GetWorldColor());
    }
}

bool cGameInterface::IsItemFlying(const std::string& item) const
{
    return std::any_of(mFlying.begin(), mFlying.end(),
                       [&](const cFlyingItem& flying) { return flying.GetItem() == item; });
}
