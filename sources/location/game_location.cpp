#include "sources/location/game_location.h"

#include "script/source/script_server.h"

#include "basic/source/name_path.h"
#include "basic/source/random.h"
#include "basic/source/replay_log.h"
#include "basic/source/win32/log.h"
#include "game_scene/source/component.h"
#include "game_scene/source/game_scene.h"
#include "game_scene/source/resource_scene.h"
#include "game_scene/source/scene_graphics.h"
#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/direct_graphics_texture.h"
#include "graphics/source/directx/win32_input.h"
#include "script/source/script_state.h"
#include "sound/source/dsound/snd.h"
#include "sources/game_cursor.h"
#include "sources/game_progress.h"
#include "sources/game_text.h"
#include "sources/input_codes.h"
#include "sources/interface/game_interface.h"
#include "sources/ispy/ispy_manager.h"
#include "sources/location/ispy_list.h"
#include "sources/location/location_game.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <set>

namespace {

constexpr int kSparkIntervalMs = 4000;
constexpr int kMisclickWindowMs = 500;

// Ids only grow, so a script holding the id of a deleted location never
// reaches a newer one.
std::atomic<int32_t> gNextId{1};
// The location without a parent; written by the constructor (a loader
// thread) and the destructor, read on the main thread.
std::atomic<cGameLocation*> gTopLocation{nullptr};

std::string ToLower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

cIspyManager* Search()
{
    cGameInterface* gui = cGameInterface::Get();
    return gui ? gui->GetIspySearch() : nullptr;
}

bool HasSearchTargets()
{
    const cIspyManager* search = Search();
    return search && search->HasTargets();
}

// The cursor a hovered object chose (cGameLocation::UpdateCursor); empty
// when it kept the one there was.
std::string HoverCursorOf(cSceneObject* hovered)
{
    const std::string cursor = hovered->GetProperties().GetString("cursor");
    if (!cursor.empty())
        return cursor;
    return HasSearchTargets() ? std::string() : std::string("active");
}

// However the hover ends, its cursor goes with it, unless another was
// chosen since (a dialogue's, a page turn's): the next hover chooses anew.
void EndHover(cSceneObject*& hovered)
{
    if (hovered && GetGameCursorName() == HoverCursorOf(hovered))
        SetCursorDefault();
    hovered = nullptr;
}

std::string HeldItemName()
{
    const cGameInterface* gui = cGameInterface::Get();
    return gui ? gui->GetHeldItemName() : std::string();
}

void HideTooltip()
{
    if (cGameInterface* gui = cGameInterface::Get())
        gui->HideTooltip();
}

void DropHeldItem()
{
    if (cGameInterface* gui = cGameInterface::Get())
        gui->GetInventory().Pick(nullptr);
}

void LogItemNotFound(const std::string& path)
{
    SetLogContext(kLogError, "sources\\cGameLocation", __LINE__);
    const std::string place = cScriptServer::CallerPlace();
    if (place.empty())
        LogPrintf("Item: '%s' not found\n", path.c_str());
    else
        LogPrintf("Item: '%s' not found (%s)\n", path.c_str(), place.c_str());
}

// Without its script a location takes no clicks: said once per name, as
// locations are built again on every visit (on loader threads).
void LogMissingScript(const std::string& location)
{
    static std::mutex gLock;
    static std::set<std::string> gLogged; // guarded by gLock
    {
        const std::lock_guard<std::mutex> hold(gLock);
        if (!gLogged.insert(location).second)
            return;
    }
    SetLogContext(kLogError, "sources\\cGameLocation", __LINE__);
    LogPrintf("Location '%s' has no script (%s.lua): it takes no clicks\n", location.c_str(),
              ToLower(location).c_str());
}

void HideObject(cSceneObject* object)
{
    object->SetVisible(false);
}

bool IsEffectivelyPickable(const cSceneObject* object)
{
    const uint32_t mask = cSceneObject::kEffectivelyVisible | cSceneObject::kEffectivelyEnabled;
    return (object->GetFlags() & mask) == mask;
}

float WorldZ(const cSceneObject* object)
{
    return object->GetTransform().GetWorldMatrix().m[3][2];
}

// The ray in the object's space meets its box and its collision volume.
bool IsUnderRay(cSceneObject* object, const cRay& worldRay)
{
    const cRay local = object->GetTransform().GetLocalRay(worldRay);
    cCollision& collision = object->GetCollision();
    return collision.GetLocalBox().IntersectsSegment(local) && collision.HitTest(local);
}

} // namespace

// ---- cursors

void SetCursorDefault()
{
    SetGameCursorName("cursor");
    SelectCursor("cursor");
}

void SetCursorActive()
{
    SetGameCursorName("active");
    SelectCursor("active");
}

// ---- life

cGameLocation::cGameLocation(cNameId name, cSceneObject* parent, int32_t id)
    : cWindow(name, parent), mParentLocation(dynamic_cast<cGameLocation*>(parent)), mId(id ? id : gNextId.fetch_add(1))
{
    ReplayLog::Event(ReplayLog::Kind::kLocationLoaded, GetLocationName());
    GetRecord(); // the store's entry exists from now on
    SetSort(mParentLocation ? mParentLocation->GetSort() + 1 : 0, false);

    // Built without any parent: the top one. A loader's becomes current at
    // its hand-over on the main thread; until then only its own thread
    // sees it as the current one.
    cProgressStage* stage = cProgressStage::OfThisThread();
    if (!parent && stage && !stage->GetLocation())
        stage->SetLocation(this);
    location_game::RegisterLocation(this, parent == nullptr && !stage);
    if (!parent)
        gTopLocation.store(this);

    cResourceHandle<cResourceScene> scene(name);
    if (scene && scene->GetRoot()) {
        ApplyDescription(*scene->GetRoot());
    } else {
        SetLogContext(kLogError, "sources\\cGameLocation", __LINE__);
        LogPrintf("Location '%s' has no scene description\n", GetLocationName().c_str());
    }

    mBackground = FindByMarker("background");
    mScript.Assign(ToLower(GetLocationName()));
    if (!mScript)
        LogMissingScript(GetLocationName());

    mOpenZoom = nullptr;
    cGameProgress* store = cGameProgress::Current;
    const bool visited = store && store->RestoreLocationState(this);
    if (!visited) {
        if (store)
            store->locationRoots[GetLocationName()].clear();
        AddRoot(this);
        if (GetScript()) {
            location_game::SetLocationLoading(true);
            CallFunction("onLoadLocation");
            location_game::SetLocationLoading(false);
        }
    } else {
        mRoots.push_back(this);
        for (const std::string& path : store->locationRoots[GetLocationName()]) {
            cSceneObject* root = FindByPath(path.c_str());
            if (root && std::find(mRoots.begin(), mRoots.end(), root) == mRoots.end())
                mRoots.push_back(root);
        }
    }
    if (store)
        store->StoreLocationState(this);

    if (cSceneObject* back = FindByMarker("back")) {
        back->SetVisible(true);
        back->SetEnabled(true);
        back->SetEventHandler(cNameId("on_click"),
                              MakeMethodFunctor<void(cSceneObject*)>(this, &cGameLocation::OnBackClicked));
    }

    mFirstUpdatePending = true;
    mCloseRequested = false;
    SetDeleteWhenHidden(true);
    mStopping = false;
    mSparkTimer.Start(kSparkIntervalMs, false, false);
    mMisclickLimit = 4;
    mMisclickCount = 0;
    mMisclickTimer.Start(kMisclickWindowMs, false, false);
}

cGameLocation::~cGameLocation()
{
    ReplayLog::Event(ReplayLog::Kind::kLocationDeleted, GetLocationName());
    // Zooms still in the tree outlive this part of the object.
    for (cSceneObject* child : GetChildList().GetChildren())
        if (auto* zoom = dynamic_cast<cGameLocation*>(child); zoom && zoom->mParentLocation == this)
            zoom->mParentLocation = nullptr;
    if (mParentLocation && mParentLocation->mOpenZoom == this)
        mParentLocation->ForgetZoom();
    if (cGameInterface* gui = cGameInterface::Get())
        gui->RemoveFadesUnder(this);
    if (cIspyManager* search = Search())
        search->ForgetTargets(this);
    location_game::UnregisterLocation(this);
    if (cGameProgress* store = cGameProgress::Current) {
        store->searchChanged = true;
        store->StoreLocationState(this);
    }
    cGameLocation* self = this;
    gTopLocation.compare_exchange_strong(self, nullptr);
}

cGameLocation* cGameLocation::GetTopLocation()
{
    return gTopLocation.load();
}

cLocationRecord& cGameLocation::GetRecord() const
{
    // Looked up each time: a store reset or a profile change replaces the
    // records under a location that is still alive.
    if (cGameProgress* store = cGameProgress::Current)
        return store->locations[GetLocationName()];
    if (!mOwnRecord)
        mOwnRecord = std::make_unique<cLocationRecord>();
    return *mOwnRecord;
}

cScriptState* cGameLocation::GetScript() const
{
    return mScript ? mScript->GetState() : nullptr;
}

// ---- script calls

int cGameLocation::CallWith(const std::string& function, std::initializer_list<std::string> texts)
{
    cScriptState* script = GetScript();
    if (!script)
        return 0;
    script->QueueInt(mId);
    for (const std::string& text : texts)
        script->QueueString(text);
    return script->Call(function);
}

int cGameLocation::CallScript(const std::string& function, const std::string& text)
{
    return CallWith(function, {text});
}

int cGameLocation::CallFunction(const std::string& function)
{
    return CallWith(function, {});
}

void cGameLocation::CallFunction(const std::string& function, int32_t argument)
{
    if (cScriptState* script = GetScript()) {
        script->QueueInt(argument);
        script->Call(function);
    }
}

// ---- run, stop, close

void cGameLocation::Run()
{
    ReplayLog::Event(ReplayLog::Kind::kLocationShown, GetLocationName());
    location_game::SetClickedObject(nullptr);
    HideTooltip();
    cWindow::Show();

    cGameProgress* store = cGameProgress::Current;
    const bool current = location_game::GetCurrentLocation() == this;
    if (current && store && !store->pendingMovie.empty())
        location_game::PlayMovie(store->pendingMovie);

    if (GetScript())
        CallFunction("onRunLocation");

    if (store)
        store->searchChanged = true;
    mHovered = mPressed = mUnderMouse = nullptr;
    SetCursorDefault();

    if (cSceneObject* conditional = FindObject("if"))
        for (cSceneObject* child : conditional->GetChildList().GetChildren())
            HideObject(child);

    if (current)
        location_game::RaiseEvent("on_items_acquired");

    const std::string music = GetRecord().musicName;
    if (!music.empty()) {
        cSndResourceHandle sound(music.c_str());
        cSnd::GetInstance()->GetMusic().Play(sound, false);
    }

    if (cGameInterface* gui = cGameInterface::Get())
        gui->OnLocationRun();

    store = cGameProgress::Current;
    if (current && store && !store->minigameName.empty())
        location_game::StartMinigame(store->minigameName);
}

void cGameLocation::Stop()
{
    location_game::SetClickedObject(nullptr);
    HideTooltip();
    if (mStopping)
        return;
    mStopping = true;
    ReplayLog::Event(ReplayLog::Kind::kLocationHidden, GetLocationName());

    cWindow::Hide();
    HideTooltip();
    location_game::CancelDelayedClose();

    if (mParentLocation)
        mParentLocation->GetRecord().openZoom.clear();

    if (GetScript()) {
        std::string handler = GetRecord().timerHandler;
        if (!handler.empty()) {
            CallFunction(handler);
            cLocationRecord& record = GetRecord();
            record.timerHandler.clear();
            record.timerDelay = std::string(1, static_cast<char>(0xFF));
        }
        CallFunction("onStopLocation");
        const std::string onExit = GetRecord().onExit;
        if (!onExit.empty())
            CallFunction(onExit);
    }

    if (mParentLocation && mParentLocation->mOpenZoom == this) {
        if (cGameLocation* current = location_game::GetCurrentLocation()) {
            cSndResourceHandle music(current->GetRecord().musicName.c_str());
            cSnd::GetInstance()->GetMusic().Play(music, true);
        }
    }
}

void cGameLocation::Close()
{
    mCloseRequested = true;
    SetSort(1, false);
    RestoreHiddenObjects();
    if (mOpenZoom)
        mOpenZoom->Close();
    location_game::SaveProgress();
    HideTooltip();
    location_game::CancelDelayedClose();
}

void cGameLocation::OnBackClicked(cSceneObject*)
{
    if (mOpenZoom || location_game::IsMinigameRunning())
        return;
    Stop();
}

void cGameLocation::SetState(int32_t state)
{
    cWindow::SetState(state);
}

// ---- zooms

cGameLocation* cGameLocation::OpenZoom()
{
    const std::string name = GetRecord().openZoom;
    auto* zoom = new cGameLocation(cNameId(name), this, std::exchange(mReservedZoomId, 0));
    mOpenZoom = zoom;
    zoom->SetDeleteWhenHidden(true);
    zoom->Run();
    return zoom;
}

int32_t cGameLocation::ReserveZoomId()
{
    if (!mReservedZoomId)
        mReservedZoomId = gNextId.fetch_add(1);
    return mReservedZoomId;
}

void cGameLocation::CloseZoom()
{
    if (!mOpenZoom)
        return;
    GetRecord().openZoom.clear();
    mOpenZoom->CloseZoom();
    // Stop may let the zoom forget itself; keep the pointer for the call.
    cGameLocation* zoom = mOpenZoom;
    zoom->Stop();
    mOpenZoom = nullptr;
}

cGameLocation* cGameLocation::GetInnermostZoom()
{
    cGameLocation* location = this;
    while (location->mOpenZoom)
        location = location->mOpenZoom;
    return location;
}

// ---- update

void cGameLocation::Update(float dt)
{
    if (mCloseRequested) {
        cWindow::Update(dt);
        if (GetState() == kWorking && location_game::GetCurrentLocation() && !location_game::IsLoaderBusy()) {
            Stop();
            mCloseRequested = false;
        }
        return;
    }

    {
        cLocationRecord& record = GetRecord();
        if (!record.awaitedAnimation.empty() && !GetControllers().IsPlaying(cNameId(record.awaitedAnimation))) {
            location_game::RaiseEvent("on_timeout");
            cLocationRecord& after = GetRecord();
            after.awaitedAnimation.clear();
            if (!after.onAnimationEnd.empty()) {
                const std::string handler = std::exchange(after.onAnimationEnd, std::string());
                CallFunction(handler);
            }
        }
    }

    if (mFirstUpdatePending && location_game::IsInteractive()) {
        mFirstUpdatePending = false;
        if (cGameInterface* gui = cGameInterface::Get())
            gui->EnableMapButton(true);
    }

    cWindow::Update(dt);

    if (!mOpenZoom && !GetRecord().openZoom.empty())
        OpenZoom();

    if (mTimerRemaining >= 0.0f) {
        mTimerRemaining -= dt;
        if (mTimerRemaining < 0.0f) {
            cLocationRecord& record = GetRecord();
            record.timerDelay.clear();
            if (!record.timerHandler.empty()) {
                const std::string handler = std::exchange(record.timerHandler, std::string());
                CallFunction(handler);
            }
        }
    }

    mAmbients.Update(dt);
    UpdateSparks();
}

void cGameLocation::UpdateSparks()
{
    if (!location_game::IsInteractive() || !gSparksEnabled)
        return;
    if (!mSparkTimer.IsFinished() || location_game::IsMinigameRunning() || mOpenZoom)
        return;
    cGameProgress* store = cGameProgress::Current;
    if (!store)
        return;
    std::vector<std::string> names;
    store->CollectHintObjects(GetLocationName(), names);
    std::vector<cSceneObject*> found;
    for (const std::string& name : names)
        if (cSceneObject* object = FindObject(name))
            found.push_back(object);
    if (!found.empty()) {
        cSceneObject* chosen = found[static_cast<size_t>(GameRand()) % found.size()];
        const cVector3 at = chosen->GetTransform().GetWorldMatrix().GetTranslation();
        if (cGameInterface* gui = cGameInterface::Get())
            gui->SpawnEffect("spark", {at.x, at.y, at.z - 100.0f}, false, 1.0f);
    }
    mSparkTimer.Restart(false);
}

// ---- input

void cGameLocation::CountMisclick()
{
    if (!HasSearchTargets() || location_game::IsCursorFrozen() || !location_game::IsFreezeEnabled())
        return;
    mMisclickCount = mMisclickTimer.IsFinished() ? 0 : mMisclickCount + 1;
    if (mMisclickCount > mMisclickLimit)
        location_game::FreezeCursor();
    mMisclickTimer.Restart(false);
}

void cGameLocation::UpdateCursor(cSceneObject* best, bool holding)
{
    const bool heldName = !HeldItemName().empty();
    if (mOpenZoom || holding || heldName) {
        EndHover(mHovered);
        return;
    }
    if (best == mHovered)
        return;
    mHovered = best;
    if (!best) {
        SetCursorDefault();
        return;
    }
    const std::string cursor = best->GetProperties().GetString("cursor");
    if (!cursor.empty())
        SetGameCursor(cursor);
    else if (!HasSearchTargets())
        SetCursorActive();
}

void cGameLocation::ShowPressedAgain()
{
    const cGameInterface* gui = cGameInterface::Get();
    if (mPressed && gui && gui->GetHeldItemName().empty() && gui->HasCursorPicture() && !mPressed->IsVisible())
        mPressed->SetVisible(true);
}

bool cGameLocation::ProcessInput()
{
    cWin32Input* input = cWin32Input::GetInstance();
    cGameInterface* gui = cGameInterface::Get();
    // Input reaches a location that is opening or closing no further.
    const bool notWorking = GetState() != kWorking;

    if (!location_game::IsInteractive()) {
        // A window or minigame over the location ends the hover; what takes
        // over sets its own cursor from here on.
        EndHover(mHovered);
        return false;
    }
    const bool leftPressed = input->IsKeyPressed(kMouseLeft);
    if (leftPressed)
        CountMisclick();

    const bool holding = !HeldItemName().empty();

    if (input->IsKeyPressed(kMouseRight) && !location_game::IsPanelTextMode()) {
        mHovered = nullptr;
        DropHeldItem();
        SetCursorDefault();
    }

    // Asked again: the misclick just counted may have frozen the cursor.
    if (!location_game::IsInteractive() || mFirstUpdatePending)
        return notWorking;
    if (gui && gui->IsClipRectUnderMouse()) {
        EndHover(mHovered);
        return notWorking;
    }
    if (gui && gui->IsMouseOver()) {
        mHovered = nullptr;
        SetCursorDefault();
        return notWorking;
    }
    if (mOpenZoom)
        return notWorking;

    const cRay& ray = cGameScene::GetInstance()->GetMouseRay();
    cSceneObject* best = nullptr;
    for (cSceneObject* root : mRoots)
        for (cSceneObject* child : root->GetChildList().GetChildren())
            if (IsUnderRay(child, ray) && IsEffectivelyPickable(child) && (!best || WorldZ(child) < WorldZ(best)))
                best = child;

    if (mParentLocation && mBackground && leftPressed && !notWorking) {
        const cRay local = mBackground->GetTransform().GetLocalRay(ray);
        if (!mBackground->GetCollision().GetLocalBox().IntersectsSegment(local)) {
            SetDeleteWhenHidden(true);
            Stop();
        }
    }

    // The search may name the target it found; the location goes on with
    // its own pick.
    cSceneObject* offered = best;
    if (cIspyManager* search = Search(); search && search->OnClick(offered))
        return notWorking;

    UpdateCursor(best, holding);
    mUnderMouse = best;

    if (leftPressed) {
        ShowPressedAgain();
        mPressed = best;
    }

    if (leftPressed && best && GetScript()) {
        location_game::SetClickedObject(best);
        const std::string name = best->GetName().GetString();
        if (holding) {
            location_game::SetMouseLocked(false);
            const std::string onInventory = GetRecord().onInventory;
            if (!onInventory.empty())
                CallWith(onInventory, {name, HeldItemName()});
            if (!location_game::IsMouseLocked()) {
                DropHeldItem();
                mHovered = nullptr;
            }
        } else {
            const std::string onClick = GetRecord().onClick;
            if (!onClick.empty())
                CallScript(onClick, name);
        }
        return notWorking;
    }

    if (input->IsKeyReleased(kMouseLeft)) {
        const std::string onMouseUp = GetRecord().onMouseUp;
        if (!onMouseUp.empty())
            CallScript(onMouseUp, mPressed ? mPressed->GetName().GetString() : std::string());
    }
    return notWorking;
}

// ---- objects

cSceneObject* cGameLocation::FindObject(const std::string& name) const
{
    const cNameId id(name);
    for (cSceneObject* root : mRoots)
        if (cSceneObject* found = root->GetChildList().FindChild(id))
            return found;
    return nullptr;
}

cSceneObject* cGameLocation::FindByPathOrName(const std::string& path) const
{
    if (cSceneObject* found = FindByPath(path.c_str()))
        return found;
    return FindObject(path);
}

void cGameLocation::SetObjectEnabled(bool enabled, const std::string& path)
{
    cSceneObject* object = FindByPathOrName(path);
    if (!object) {
        LogItemNotFound(path);
        return;
    }
    object->SetEnabled(enabled);
}

void cGameLocation::SetObjectVisible(bool visible, const std::string& path)
{
    cSceneObject* object = FindByPathOrName(path);
    if (!object) {
        LogItemNotFound(path);
        return;
    }
    object->SetVisible(visible);
}

cSceneObject* cGameLocation::FadeObject(bool hide, const std::string& path)
{
    cSceneObject* object = FindByPathOrName(path);
    if (!object) {
        LogItemNotFound(path);
        return nullptr;
    }
    cGameInterface* gui = cGameInterface::Get();
    if (!gui) {
        object->SetVisible(!hide);
        object->GetTransform().SetLocalColor({1.0f, 1.0f, 1.0f, 1.0f});
        return object;
    }
    if (hide && object->IsVisible())
        object->SetEnabled(false);
    if (object->IsVisible() != hide)
        return object; // already where the fade would take it
    object->SetVisible(true);
    object->GetTransform().SetLocalColor({0.0f, 1.0f, 1.0f, 1.0f});
    gui->QueueFade(hide, object);
    return object;
}

bool cGameLocation::IsObjectVisible(const std::string& path) const
{
    const cSceneObject* object = FindByPathOrName(path);
    return object && object->IsVisible();
}

bool cGameLocation::IsObjectEnabled(const std::string& path) const
{
    const cSceneObject* object = FindByPathOrName(path);
    return object && object->IsEnabled();
}

void cGameLocation::AddRoot(cSceneObject* object)
{
    object->SetEnabled(true);
    if (std::find(mRoots.begin(), mRoots.end(), object) == mRoots.end())
        mRoots.push_back(object);
    for (cSceneObject* child : object->GetChildList().GetChildren()) {
        if (child->IsVisible() && child->GetName().GetString().rfind("if_", 0) == 0)
            HideObject(child);
        child->SetEnabled(false);
    }
}

void cGameLocation::AttachToMouse(bool attach)
{
    cGameInterface* gui = cGameInterface::Get();
    if (attach) {
        if (!mPressed)
            return;
        cSceneObject* picture = FindObject("if_" + mPressed->GetName().GetString());
        if (!picture)
            picture = mPressed;
        HideObject(mPressed);
        if (gui) {
            gui->SetCursorPictureOf(picture);
            gui->SetHeldItemName(picture->GetName().GetString());
        }
        return;
    }
    ShowPressedAgain();
    if (gui)
        gui->SetCursorPictureOf(nullptr);
}

void cGameLocation::HideForDialogue(const std::string& name)
{
    cSceneObject* object = FindObject(name);
    if (!object)
        return;
    mHiddenForDialogue.emplace_back(object, object->IsEnabled());
    FadeObject(true, name);
}

void cGameLocation::RestoreHiddenObjects()
{
    for (const auto& [object, enabled] : mHiddenForDialogue) {
        FadeObject(false, object->GetName().GetString());
        object->SetEnabled(enabled);
    }
    mHiddenForDialogue.clear();
}

void cGameLocation::GenerateIspyList(int count)
{
    cGameProgress* store = cGameProgress::Current;
    if (!store)
        return;
    if (GenerateIspyTargets(this, count, store->ispyTargets))
        store->searchChanged = true;
}

void cGameLocation::RestartIspy()
{
    ShowIspyCandidates(this);
}

// ---- drawing

void cGameLocation::Collect(cRenderList& list, const cRenderContext** context)
{
    mPicture.Collect(*this, list, context, GetState() != kWorking);
}

void cGameLocation::Render()
{
    mPicture.Render(*this, mTint, GetState() != kWorking || mCloseRequested);
}
