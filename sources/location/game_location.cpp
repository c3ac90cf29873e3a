/*
 * Builds a location from its scene description and script, keeps its state in the progress store,
 * and takes it from Run through Update to Stop. A zoom is itself a location, linked by its
 * parent's mOpenZoom and its own mParentLocation; a name in the record's openZoom makes the
 * parent's Update open it. Script calls can change the record or the store, so both are fetched
 * again after such calls where they are still needed.
 */
#include "sources/location/game_location.h"

#include "basic/source/random.h"
#include "basic/source/replay_log.h"
#include "basic/source/win32/log.h"
#include "game_scene/source/resource_scene.h"
#include "game_scene/source/scene_loader_base.h"
#include "script/source/script_state.h"
#include "sound/source/dsound/snd.h"
#include "sources/game.h"
#include "sources/game_progress.h"
#include "sources/interface/game_interface.h"
#include "sources/ispy/ispy_manager.h"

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
    // The cast matters: tolower is undefined for negative values, which a plain char above 127 can
    // have.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

void HideTooltip()
{
    if (cGameInterface* gui = cGameInterface::Get())
        gui->HideTooltip();
}

// Without its script a location takes no clicks: said once per name, as
// locations are built again on every visit (on loader threads).
void LogMissingScript(const std::string& location)
{
    static std::mutex gLock;
    static std::set<std::string> gLogged; // guarded by gLock
    {
        // The lock covers only the set; the message is written after it is released.
        const std::lock_guard<std::mutex> hold(gLock);
        if (!gLogged.insert(location).second)
            return;
    }
    SetLogContext(kLogError, "sources\\cGameLocation", __LINE__);
    LogPrintf("Location '%s' has no script (%s.lua): it takes no clicks\n", location.c_str(),
              ToLower(location).c_str());
}

} // namespace

// ---- life

cGameLocation::cGameLocation(cNameId name, cSceneObject* parent, int32_t id)
    : cWindow(name, parent), mParentLocation(dynamic_cast<cGameLocation*>(parent)), mId(id ? id : gNextId.fetch_add(1))
{
    ReplayLog::Event(ReplayLog::Kind::kLocationLoaded, GetLocationName());
    GetRecord(); // the store's entry exists from now on
    // A parent that is not a location, as in RecordStates, leaves mParentLocation null and the
    // sort at 0. A zoom of the top location gets 1 and a zoom inside that one 2.
    SetSort(mParentLocation ? mParentLocation->GetSort() + 1 : 0, false);

    // Built without any parent: the top one. A loader's becomes current at
    // its hand-over on the main thread; until then only its own thread
    // sees it as the current one.
    cProgressStage* stage = cProgressStage::OfThisThread();
    if (!parent && stage && !stage->GetLocation())
        stage->SetLocation(this);
    cGame* game = cGame::GetGame();
    if (game) {
        game->AddLocation(this);
        if (!parent && !stage)
            game->SetCurrentLocation(this);
    }
    if (!parent)
        gTopLocation.store(this);

    // The child objects come from this description, so the lookups by marker and the restoring of
    // state have to follow it.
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
    // Only a location with nothing to restore starts a fresh root list and runs onLoadLocation;
    // running it after a restore could overwrite the restored state.
    if (!visited) {
        if (store)
            store->locationRoots[GetLocationName()].clear();
        AddRoot(this);
        if (GetScript()) {
            // The script's loc_music records the music without playing it.
            if (game)
                game->SetMusicHeld(true);
            CallFunction("onLoadLocation");
            if (game)
                game->SetMusicHeld(false);
        }
    } else {
        // The store is not null here, as visited needs it. The location itself comes first; paths
        // that no longer lead to an object and roots already listed are skipped.
        mRoots.push_back(this);
        for (const std::string& path : store->locationRoots[GetLocationName()]) {
            cSceneObject* root = FindByPath(path.c_str());
            if (root && std::find(mRoots.begin(), mRoots.end(), root) == mRoots.end())
                mRoots.push_back(root);
        }
    }
    if (store)
        store->StoreLocationState(this);

    // This follows the restoring, so the back button works even if it was stored hidden or
    // disabled.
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
    // Otherwise the parent would keep a pointer to a deleted zoom.
    if (mParentLocation && mParentLocation->mOpenZoom == this)
        mParentLocation->ForgetZoom();
    if (cGameInterface* gui = cGameInterface::Get())
        gui->RemoveFadesUnder(this);
    // The search follows parent links to find its targets here, so it is told while the children
    // still exist.
    if (cGameInterface* gui = cGameInterface::Get())
        if (cIspyManager* search = gui->GetIspySearch())
            search->ForgetTargets(this);
    if (cGame* game = cGame::GetGame())
        game->RemoveLocation(this);
    if (cGameProgress* store = cGameProgress::Current) {
        // The search rebuilds on its next update and looks its names up without this location.
        store->searchChanged = true;
        store->StoreLocationState(this);
    }
    // The top pointer is cleared only if it still names this location; one that a newer location
    // has taken over stays. The exchange writes to its first argument on failure, hence the local
    // copy.
    cGameLocation* self = this;
    gTopLocation.compare_exchange_strong(self, nullptr);
}

cGameLocation* cGameLocation::GetTopLocation()
{
    return gTopLocation.load();
}

void cGameLocation::RecordStates(const std::string& name)
{
    // A parent that is not null keeps the build from becoming the top or current location. It is
    // declared first so that it outlives the location.
    cSceneObject detached(cNameId("detached_build"), nullptr);
    // The constructor records the states, the destructor once more.
    const cGameLocation location(cNameId(name), &detached);
}

bool cGameLocation::Exists(const std::string& name)
{
    if (!cResourceManager::Acquire())
        return false;
    // Either resource is enough. The scene is looked up by the name as given, the script in lower
    // case: "Attic" and "attic".
    return cResourceScene::GetRegistry().Find(cNameId(name)) ||
           cScriptResource::GetRegistry().Find(cNameId(ToLower(name)));
}

cLocationRecord& cGameLocation::GetRecord() const
{
    // Looked up each time: a store reset or a profile change replaces the
    // records under a location that is still alive.
    if (cGameProgress* store = cGameProgress::Current)
        return store->locations[GetLocationName()];
    // Used only while there is no store; made on first use and kept with the location.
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
    // The id goes first and the texts follow in order: CallScript("onItemFound", "lamp") passes
    // (mId, "lamp"). Without a script the result is 0.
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
    // Here the argument takes the place of the location's id, which is not passed.
    if (cScriptState* script = GetScript()) {
        script->QueueInt(argument);
        script->Call(function);
    }
}

// ---- run, stop, close

void cGameLocation::Run()
{
    ReplayLog::Event(ReplayLog::Kind::kLocationShown, GetLocationName());
    cGame* game = cGame::GetGame();
    if (game)
        game->SetClickedObject(nullptr);
    HideTooltip();
    cWindow::Show();

    cGameProgress* store = cGameProgress::Current;
    // False for a zoom, so the pending movie, the "on_items_acquired" event and the stored
    // minigame are left to the current location.
    const bool current = game && game->GetCurrentLocation() == this;
    if (current && store && !store->pendingMovie.empty())
        game->PlayMovie(store->pendingMovie);

    if (GetScript())
        CallFunction("onRunLocation");

    // Makes the search look its names up again, now in this location if it is the innermost zoom.
    if (store)
        store->searchChanged = true;
    mHovered = mPressed = mUnderMouse = nullptr;
    SetCursorDefault();

    if (cSceneObject* conditional = FindObject("if"))
        for (cSceneObject* child : conditional->GetChildList().GetChildren())
            child->SetVisible(false);

    if (current)
        game->RaiseEvent("on_items_acquired");

    // Read after onRunLocation, so music that the script chose there is what starts.
    const std::string music = GetRecord().musicName;
    if (!music.empty()) {
        cSndResourceHandle sound(music.c_str());
        cSnd::GetInstance()->GetMusic().Play(sound, false);
    }

    if (cGameInterface* gui = cGameInterface::Get())
        gui->OnLocationRun();

    // The script, event and interface calls above may have replaced the store, so it is fetched
    // again.
    store = cGameProgress::Current;
    if (current && store && !store->minigameName.empty())
        game->StartMinigame(store->minigameName);
}

void cGameLocation::Stop()
{
    cGame* game = cGame::GetGame();
    if (game)
        game->SetClickedObject(nullptr);
    HideTooltip();
    if (mStopping)
        return;
    // Set before any script runs, so a handler that stops the location again returns at the check
    // above.
    mStopping = true;
    ReplayLog::Event(ReplayLog::Kind::kLocationHidden, GetLocationName());

    cWindow::Hide();
    HideTooltip();
    if (game)
        game->CancelClose();

    // If the name stayed, the parent's Update would open the zoom again as soon as mOpenZoom is
    // null.
    if (mParentLocation)
        mParentLocation->GetRecord().openZoom.clear();

    if (GetScript()) {
        // A timer still waiting is not lost: its handler runs now, ahead of onStopLocation and the
        // record's onExit. It is copied because the call may change the record.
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

    // A closing zoom gives the music back to the current location. This needs the parent's
    // mOpenZoom still set, which is why CloseZoom clears it only after Stop.
    if (mParentLocation && mParentLocation->mOpenZoom == this) {
        if (cGameLocation* current = game ? game->GetCurrentLocation() : nullptr) {
            cSndResourceHandle music(current->GetRecord().musicName.c_str());
            cSnd::GetInstance()->GetMusic().Play(music, true);
        }
    }
}

void cGameLocation::Close()
{
    // Close only asks: Update calls Stop once the window is working, a current location exists and
    // nothing is loading. Open zooms are asked in turn.
    mCloseRequested = true;
    SetSort(1, false);
    RestoreHiddenObjects();
    if (mOpenZoom)
        mOpenZoom->Close();
    cGame::SaveProgress();
    HideTooltip();
    if (cGame* game = cGame::GetGame())
        game->CancelClose();
}

void cGameLocation::OnBackClicked(cSceneObject*)
{
    const cGame* game = cGame::GetGame();
    // While a zoom is open or a minigame runs, the back button of this location does nothing.
    if (mOpenZoom || (game && game->IsMinigameActive()))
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
    // The reserved id is used up here, so the next zoom cannot get it again; 0 lets the
    // constructor draw a new one.
    auto* zoom = new cGameLocation(cNameId(name), this, std::exchange(mReservedZoomId, 0));
    // Set before Run, so the zoom's scripts already find it through GetInnermostZoom.
    mOpenZoom = zoom;
    zoom->SetDeleteWhenHidden(true);
    zoom->Run();
    return zoom;
}

int32_t cGameLocation::ReserveZoomId()
{
    // Lets a caller know a zoom's id before it is built. If 7 is next, repeated calls give 7 until
    // OpenZoom uses it; a later call draws a higher one.
    if (!mReservedZoomId)
        mReservedZoomId = gNextId.fetch_add(1);
    return mReservedZoomId;
}

void cGameLocation::CloseZoom()
{
    if (!mOpenZoom)
        return;
    GetRecord().openZoom.clear();
    // Inner zooms go first, so the innermost stops before those around it.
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
    cGame* game = cGame::GetGame();
    // While closing, only the window itself is updated: timers, ambient sounds and new zooms rest,
    // and the request stays until Stop can run.
    if (mCloseRequested) {
        cWindow::Update(dt);
        if (GetState() == kWorking && game && game->GetCurrentLocation() && !cSceneLoaderBase::IsLoading()) {
            Stop();
            mCloseRequested = false;
        }
        return;
    }

    {
        cLocationRecord& record = GetRecord();
        if (!record.awaitedAnimation.empty() && !GetControllers().IsPlaying(cNameId(record.awaitedAnimation))) {
            if (game)
                game->RaiseEvent("on_timeout");
            // The event may have replaced the record, so it is fetched again. Both fields are
            // emptied before the handler runs, so a new wait set by the handler survives.
            cLocationRecord& after = GetRecord();
            after.awaitedAnimation.clear();
            if (!after.onAnimationEnd.empty()) {
                const std::string handler = std::exchange(after.onAnimationEnd, std::string());
                CallFunction(handler);
            }
        }
    }

    if (mFirstUpdatePending && game && game->IsInteractive()) {
        mFirstUpdatePending = false;
        if (cGameInterface* gui = cGameInterface::Get())
            gui->EnableMapButton(true);
    }

    cWindow::Update(dt);

    if (!mOpenZoom && !GetRecord().openZoom.empty())
        OpenZoom();

    // A negative value means no timer. With 0.05 left, a dt of 0.1 gives -0.05 and fires; landing
    // exactly on 0 waits one more update.
    if (mTimerRemaining >= 0.0f) {
        mTimerRemaining -= dt;
        if (mTimerRemaining < 0.0f) {
            cLocationRecord& record = GetRecord();
            record.timerDelay.clear();
            if (!record.timerHandler.empty()) {
                // Taken out before the call, so the script can set its next timer from within the
                // handler.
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
    const cGame* game = cGame::GetGame();
    if (!game || !game->IsInteractive() || !game->AreSparksEnabled())
        return;
    // The timer is not restarted while something blocks the spark, so one can appear on the first
    // update after that ends.
    if (!mSparkTimer.IsFinished() || game->IsMinigameActive() || mOpenZoom)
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
        // The list must not be empty, or the remainder would divide by zero. A draw of 7 among 3
        // objects picks index 1.
        cSceneObject* chosen = found[static_cast<size_t>(GameRand()) % found.size()];
        const cVector3 at = chosen->GetTransform().GetWorldMatrix().GetTranslation();
        if (cGameInterface* gui = cGameInterface::Get())
            gui->SpawnEffect("spark", {at.x, at.y, at.z - 100.0f}, false, 1.0f);
    }
    // Restarted even when no object was found, so the store is asked once per interval and not on
    // every update.
    mSparkTimer.Restart(false);
}

// ---- drawing

void cGameLocation::Collect(cRenderList& list, const cRenderContext** context)
{
    mPicture.Collect(*this, list, context, GetState() != kWorking);
}

void cGameLocation::Render()
{
    // A requested close is drawn like a window that is not working, even before Stop hides it.
    mPicture.Render(*this, mTint, GetState() != kWorking || mCloseRequested);
}
