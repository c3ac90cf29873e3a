/*
 * Runs the search for listed objects in the current location. Rebuild turns the names in the
 * progress store into scene objects and counts them per description; OnClick and MarkFound take
 * them off again, here and in the store, and RefreshPanel writes what is left to the panel lines.
 * Update delivers a finished search through Complete first and only then rebuilds when
 * searchChanged is set. The target list and the maps hold plain pointers, so ForgetTargets has to
 * run before a location's objects are deleted.
 */
#include "sources/ispy/ispy_manager.h"

#include "basic/source/text_manager.h"
#include "basic/source/win32/log.h"
#include "basic/source/win32/text_helpers.h"
#include "game_scene/source/component.h"
#include "game_scene/source/game_scene.h"
#include "game_scene/source/profile_manager.h"
#include "game_scene/source/resource_scene.h"
#include "game_scene/source/scene_object.h"
#include "game_scene/source/screen_helpers.h"
#include "graphics/source/directx/gscene_item_ref.h"
#include "graphics/source/directx/win32_input.h"
#include "resource_man/source/resource_handle.h"
#include "sound/source/dsound/snd.h"
#include "sources/game.h"
#include "sources/game_progress.h"
#include "sources/game_text.h"
#include "sources/input_codes.h"
#include "sources/interface/game_interface.h"
#include "sources/location/game_location.h"

#include <algorithm>

namespace {

constexpr float kDiaryDelay = 1.5f;
// OnClick treats the smaller world z as the nearer one, so this puts an effect in front of any
// target with a z above -1000.
constexpr float kEffectZ = -1000.0f;

// A hidden effect object under the interface, from its description.
cSceneObject* MakeEffect(cSceneObject* parent, const char* description)
{
    // Without a loaded description the object is still made, just empty, so the caller gets a
    // pointer it can use unchecked.
    auto* effect = new cSceneObject(cNameId("effect"), parent);
    cResourceHandle<cResourceScene> scene(description);
    if (scene && scene->GetRoot())
        effect->ApplyDescription(*scene->GetRoot());
    effect->SetVisible(false);
    return effect;
}

cSceneObject* FindPanel(cSceneObject* gameInterface)
{
    return gameInterface ? gameInterface->FindByMarker("ispy_panel") : nullptr;
}

void PlaceOn(cSceneObject* effect, cSceneObject* target)
{
    // The target's rotation and scale carry over with its matrix; only the z of the translation
    // row is replaced.
    cMatrix world = target->GetTransform().GetWorldMatrix();
    world.m[3][2] = kEffectZ;
    effect->GetTransform().SetWorldMatrix(world);
}

void ShowAndPlay(cSceneObject* effect, const char* clip)
{
    effect->SetVisible(true);
    effect->PlayAnimation(cNameId(clip));
}

const std::u16string& DescriptionOf(const std::string& item)
{
    // The id is made once and fills the first two parts of the key: "lamp" is looked up as
    // ("ispy", "ispy", "lamp").
    static const cNameId ispy("ispy");
    return cTextManager::GetInstance()->GetText(cTextKey(ispy, ispy, cNameId(item)));
}

float ObjectWorldZ(const cSceneObject* object)
{
    return object->GetTransform().GetWorldMatrix().m[3][2];
}

bool IsBelow(const cSceneObject* object, const cSceneObject* ancestor)
{
    // The walk starts at the object itself, so an object counts as below itself; a null object
    // gives false.
    for (const cSceneObject* at = object; at; at = at->GetParent())
        if (at == ancestor)
            return true;
    return false;
}

void RemoveFirst(std::list<std::string>& names, const std::string& name)
{
    // One entry goes per call, so a name listed twice is still listed once after the first find.
    auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end())
        names.erase(it);
}

// A model whose file or item did not load (or that names none) draws
// nothing and, with no shape of its own, gives no area to press: the player
// could never find the object. A shape alone is a hotspot over the scenery.
bool CannotBeFound(cSceneObject* object)
{
    cComponent* component = object->GetComponent();
    cGSceneItemRef* model = component ? component->GetModel() : nullptr;
    return model && !model->GetItem() && object->GetCollision().GetLocalBox().IsEmpty();
}

void ShowPanel(bool on)
{
    if (cGameInterface* gui = cGameInterface::Get())
        gui->ShowIspyPanel(on);
}

void SetDiaryButton(bool on)
{
    if (cGameInterface* gui = cGameInterface::Get())
        gui->SetButtonState("diary", on);
}

} // namespace

cIspyManager::cIspyManager(cSceneObject* gameInterface) : mInterface(gameInterface)
{
    mHintEffect = MakeEffect(gameInterface, "ispy_hint_effect");
    mFoundEffect = MakeEffect(gameInterface, "object_flash_fx");
    // Without a panel mPanelLines stays empty; the search still works and simply shows no lines.
    if (cSceneObject* panel = FindPanel(gameInterface))
        panel->GetChildList().CollectNumbered(mPanelLines, "ispy_text_", 1);
}

cIspyManager::~cIspyManager() = default;

void cIspyManager::Update(float dt)
{
    cGameProgress* store = cGameProgress::Current;
    // A timer of -1 is idle, and MarkFound and Complete start it by writing 0. With a dt of 0.5 it
    // reaches 1.5 on the third update; the diary button then takes its state from the store.
    if (mDiaryTimer > -0.01f) {
        mDiaryTimer += dt;
        if (mDiaryTimer >= kDiaryDelay) {
            mDiaryTimer = -1.0f;
            if (store)
                SetDiaryButton(store->buttonStates[3] != 0);
        }
    }
    // This has to come before the rebuild below, because Rebuild clears mCompletionPending and the
    // completion event would be lost.
    if (mCompletionPending && mTargets.empty())
        Complete();

    cGame* game = cGame::GetGame();
    const bool located = game && game->GetCurrentLocation();
    if (located && mTargets.empty() && cGameInterface::Get() &&
        cGameInterface::Get()->TestMode(cGameInterface::kIspyPanelShown) && !game->IsMinigameActive() &&
        !game->IsScriptedMinigame())
        ShowPanel(false);

    // A change waits in the store's flag until a location is current, since Rebuild uses that
    // location without checking it.
    if (store && store->searchChanged && !mCompletionPending && located)
        Rebuild();
}

void cIspyManager::AddTarget(cSceneObject* object, const std::u16string& description)
{
    // A null object is listed and counted too: it keeps the search open and its description on the
    // panel, though no press can hit it.
    mTargets.push_back(object);
    ++mDescriptions[description];
    if (object)
        mCountedUnder[object] = description;
}

void cIspyManager::Rebuild()
{
    cGameProgress* store = cGameProgress::Current;
    store->searchChanged = false;
    mItemNames.clear();
    mIspyNames.clear();
    mCountedUnder.clear();
    mTargets.clear();
    // Counts go to 0 but the keys stay, because AssignLines leaves a line alone while its key
    // exists. Erasing them would move descriptions to other lines on each rebuild.
    for (auto& [text, count] : mDescriptions)
        count = 0;

    cGameLocation* scene = cGame::GetGame()->GetCurrentLocation()->GetInnermostZoom();
    // A target that cannot be found leaves the store too, so a save does not
    // bring it back and it is said once.
    bool dropped = false;
    // A null object is not taken off: a name that this scene lacks stays in the store and in the
    // target list.
    auto takeOff = [&](cSceneObject* object) {
        if (!object || !CannotBeFound(object))
            return false;
        CF_LOG_ERROR("Search in %s: '%s' has no picture (its model did not load) and could never be found; it is "
                     "taken off the list\n",
                     scene->GetLocationName().c_str(), object->GetName().GetString().c_str());
        dropped = true;
        return true;
    };
    for (auto it = store->ispyTargets.begin(); it != store->ispyTargets.end();) {
        const std::string& name = *it;
        cSceneObject* object = scene->FindObject(name);
        if (takeOff(object)) {
            it = store->ispyTargets.erase(it);
            continue;
        }
        // Only the part after the last backslash names the description: "shelf\lamp" looks up
        // "lamp", and a name without a backslash is used whole.
        const size_t slash = name.rfind('\\');
        const std::u16string& description = DescriptionOf(slash == std::string::npos ? name : name.substr(slash + 1));
        if (object && description.empty())
            CF_LOG_INFO("object description missing %s", object->GetName().GetString().c_str());
        AddTarget(object, description);
        if (object)
            mIspyNames[object] = name;
        ++it;
    }
    for (auto it = store->itemTargets.begin(); it != store->itemTargets.end();) {
        const std::string& name = *it;
        cSceneObject* object = scene->FindByMarker(name.c_str());
        if (takeOff(object)) {
            it = store->itemTargets.erase(it);
            continue;
        }
        // Items are kept apart from the ispy names, so that MarkFound knows which of the store's
        // two lists to shorten.
        if (object)
            mItemNames[object] = name;
        AddTarget(object, DescriptionOf(name));
        ++it;
    }
    RefreshPanel();
    mCompletionPending = false;

    if (mTargets.empty())
        ClearPanel();
    else
        ShowPanel(true);
    // Nothing findable is left: the search ends as if the last were found.
    if (dropped && mTargets.empty())
        mCompletionPending = true;
    if (cSceneObject* panel = FindPanel(mInterface))
        panel->GetControllers().SetPosition(cNameId("complete"), 0.0f);
}

void cIspyManager::AssignLines()
{
    // ClearPanel empties this vector, so a new search starts here with unassigned lines. Lines
    // whose key has gone are then reset, which the at() calls below and in RefreshPanel rely on.
    mLineDescriptions.resize(mPanelLines.size());
    for (std::optional<std::u16string>& shown : mLineDescriptions)
        if (shown && !mDescriptions.contains(*shown))
            shown.reset();
    // This reads the lines as they are being filled, so a key given to one line is already taken
    // for the next and none is shown twice.
    auto listed = [&](const std::u16string& key) { return LineOf(key) >= 0; };
    for (std::optional<std::u16string>& shown : mLineDescriptions) {
        if (shown)
            continue;
        for (const auto& [key, count] : mDescriptions)
            if (!listed(key)) {
                shown = key;
                break;
            }
    }
    // With two lines and descriptions a, b and c of one target each, the lines show a and b.
    // Finding a drops its count to 0 and the first line takes c; finding b then leaves nothing
    // waiting, so the second line keeps b.
    for (size_t i = 0; i < mLineDescriptions.size(); ++i) {
        std::optional<std::u16string>& shown = mLineDescriptions[i];
        if (!shown || mDescriptions.at(*shown) >= 1)
            continue;
        for (const auto& [key, count] : mDescriptions)
            if (count >= 1 && !listed(key)) {
                shown = key;
                // The line is no longer a found one.
                mPanelLines[i]->GetControllers().Stop(cNameId("complete"));
                mPanelLines[i]->GetControllers().SetPosition(cNameId("complete"), 0.0f);
                break;
            }
    }
}

int32_t cIspyManager::LineOf(const std::u16string& description) const
{
    // An unassigned line never matches, since an empty optional is unequal to any text.
    for (size_t i = 0; i < mLineDescriptions.size(); ++i)
        if (mLineDescriptions[i] == description)
            return static_cast<int32_t>(i);
    return -1;
}

void cIspyManager::RefreshPanel()
{
    // This must run first: it makes sure that each assigned line's key is in mDescriptions,
    // without which at() would throw.
    AssignLines();
    for (size_t i = 0; i < mPanelLines.size(); ++i) {
        std::string text;
        if (const std::optional<std::u16string>& shown = mLineDescriptions[i]) {
            const int32_t count = mDescriptions.at(*shown);
            text = WideToUtf8(*shown);
            // A count of 3 shows as "lamp x 3"; for 1, and for 0 on a line that is already found,
            // the bare text is shown.
            if (count >= 2)
                text += " x " + std::to_string(count);
        }
        WriteTextProperty(mPanelLines[i], "text", text);
    }
}

bool cIspyManager::OnClick(cGameLocation& location, cSceneObject*& picked)
{
    const cWin32Input* input = cWin32Input::GetInstance();
    // MarkFound erases the entry it is given, null ones included, so this loop ends.
    if (cProfileManager::GetInstance()->IsCheatMode() && input->IsKeyPressed(kDeviceKeyboard * 256 + kKeyF3))
        while (!mTargets.empty())
            MarkFound(mTargets.front());

    cGameProgress* store = cGameProgress::Current;
    // Once the store has changed, the targets may no longer match it, so presses wait for the
    // rebuild.
    if (!store || store->searchChanged)
        return false;
    if (!input->IsKeyPressed(kMouseLeft))
        return false;

    const cRay& ray = cGameScene::GetInstance()->GetMouseRay();
    cSceneObject* best = picked;
    bool found = false;
    for (cSceneObject* target : mTargets) {
        if (!target || !target->IsVisible() || !target->IsEnabled())
            continue;
        // The collision box is in the target's own space, so the mouse ray is brought there
        // instead of moving the box.
        const cRay local = target->GetTransform().GetLocalRay(ray);
        if (!target->GetCollision().GetLocalBox().IntersectsSegment(local))
            continue;
        // A target behind the picked object does not count: with the picked one at z 5, a target
        // at 3 wins and one at 8 is passed over. The equality test lets the picked object itself
        // be the target, as its z is not below its own.
        if (target == picked || !best || ObjectWorldZ(target) < ObjectWorldZ(best)) {
            best = target;
            found = true;
        }
    }
    if (!found)
        return false;

    // The script is called before MarkFound, so the store still lists the target at that moment.
    if (location.GetParentLocation())
        location.CallScript("onItemFound", best->GetName().GetString());
    picked = best;
    MarkFound(best);
    cSnd::GetInstance()->GetEffects().Play(cSndResourceHandle("sfx_ispy"), false);
    return true;
}

void cIspyManager::MarkFound(cSceneObject* target)
{
    cGameProgress* store = cGameProgress::Current;
    std::optional<std::u16string> done;
    if (target) {
        if (cGameInterface* gui = cGameInterface::Get())
            gui->QueueFade(true, target);
        // Counted under the description it was listed with, which for an
        // item is its marker's, not its own name's.
        auto counted = mCountedUnder.find(target);
        if (counted != mCountedUnder.end()) {
            auto description = mDescriptions.find(counted->second);
            // The entry stays at 0 instead of being erased, because a line may still show it. Of
            // two lamps, the first find turns "lamp x 2" into "lamp"; the second sets done.
            if (description != mDescriptions.end() && --description->second < 1)
                done = description->first;
            mCountedUnder.erase(counted);
        }
        ShowAndPlay(mFoundEffect, "object_flash");
        PlaceOn(mFoundEffect, target);
        if (store) {
            if (auto item = mItemNames.find(target); item != mItemNames.end() && !store->itemTargets.empty())
                RemoveFirst(store->itemTargets, item->second);
            if (auto ispy = mIspyNames.find(target); ispy != mIspyNames.end() && !store->ispyTargets.empty())
                RemoveFirst(store->ispyTargets, ispy->second);
        }
    }
    auto it = std::find(mTargets.begin(), mTargets.end(), target);
    if (it != mTargets.end())
        mTargets.erase(it);
    RefreshPanel();
    // A found description that kept its line (none was waiting) dims there.
    if (const int32_t line = done ? LineOf(*done) : -1; line >= 0)
        mPanelLines[static_cast<size_t>(line)]->PlayAnimation(cNameId("complete"));
    // Completion is only marked here. Update or DeliverPendingSearch calls Complete later, so
    // "onIspyComplete" is not raised from within the press.
    if (mTargets.empty()) {
        mDiaryTimer = 0.0f;
        ResetGameCursor();
        mCompletionPending = true;
    }
}

bool cIspyManager::Hint()
{
    if (mTargets.empty())
        return false;
    ShowAndPlay(mHintEffect, "ispy_hint");
    // Null entries have no place to point at and are skipped. The first real target is taken, and
    // Rebuild lists ispy targets ahead of item targets.
    auto it = std::find_if(mTargets.begin(), mTargets.end(), [](cSceneObject* t) { return t != nullptr; });
    if (it == mTargets.end())
        return false;
    PlaceOn(mHintEffect, *it);
    if (cGameProgress* store = cGameProgress::Current)
        store->hintCharge = 0.0f;
    return true;
}

void cIspyManager::Complete()
{
    // A second call finds neither a pending completion nor targets and raises no second event. A
    // call while targets remain ends the search early.
    if (mCompletionPending || !mTargets.empty()) {
        cGameProgress* store = cGameProgress::Current;
        if (store) {
            store->itemTargets.clear();
            store->ispyTargets.clear();
        }
        mItemNames.clear();
        mIspyNames.clear();
        mCountedUnder.clear();
        mDescriptions.clear();
        // The lists are emptied before the event, so its handlers already see a search without
        // targets.
        ClearPanel();
        mDiaryTimer = 0.0f;
        if (cGame* game = cGame::GetGame())
            game->RaiseEvent("onIspyComplete");
        ShowPanel(false);
        if (store && store->variables["global"]["diry_show"] == "1")
            SetDiaryButton(true);
    }
    mCompletionPending = false;
    ResetGameCursor();
}

void cIspyManager::ClearPanel()
{
    // The store's lists are left alone, so a later rebuild can bring the search back; Complete is
    // what empties them.
    ShowPanel(false);
    mTargets.clear();
    mCountedUnder.clear();
    mDescriptions.clear();
    mLineDescriptions.clear();
    for (cSceneObject* line : mPanelLines)
        WriteTextProperty(line, "text", std::string());
}

void cIspyManager::ForgetTargets(cGameLocation* location)
{
    // This follows parent links, so the targets must still be alive: the location's destructor
    // calls it before its children are torn down.
    const bool inside =
        std::any_of(mTargets.begin(), mTargets.end(), [&](cSceneObject* t) { return t && IsBelow(t, location); });
    if (!inside)
        return;
    // The rebuild that the location's going asks for finds the new ones.
    auto below = [&](const auto& entry) { return IsBelow(entry.first, location); };
    std::erase_if(mItemNames, below);
    std::erase_if(mIspyNames, below);
    std::erase_if(mCountedUnder, below);
    // The whole list goes, targets outside the location included. mCompletionPending is not set,
    // so the empty list does not pass for a finished search.
    mTargets.clear();
}
