#include "sources/game.h"

#include <algorithm>
#include <cstdio>

#include "basic/source/config.h"
#include "basic/source/replay_log.h"
#include "basic/source/win32/log.h"
#include "basic/source/win32/system_helpers.h"
#include "basic/source/win32/text_helpers.h"
#include "basic/source/win32/win32_data.h"
#include "flume/include/flume.h"
#include "game_scene/source/camera_object.h"
#include "game_scene/source/cursor.h"
#include "game_scene/source/game_scene.h"
#include "game_scene/source/profile_manager.h"
#include "platform/shell/message_box.h"
#include "game_scene/source/resource_scene.h"
#include "game_scene/source/screen_helpers.h"
#include "game_scene/source/window.h"
#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/win32_input.h"
#include "resource_man/source/resource_manager.h"
#include "sound/source/dsound/snd.h"
#include "sources/achievements.h"
#include "sources/dialogue/dialogue_manager.h"
#include "sources/game_cursor.h"
#include "sources/location/game_location.h"
#include "sources/game_progress.h"
#include "game_scene/source/main_menu_base.h"
#include "graphics/source/directx/texture_resource.h"
#include "sources/game_text.h"
#include "sources/input_codes.h"
#include "sources/interface/game_interface.h"
#include "sources/minigames/mini_game.h"
#include "sources/minigames/mini_game_registry.h"
#include "sources/minigames/mini_game_start.h"
#include "sources/location/scene_loaders.h"
#include "sources/script/script_bindings.h"
#include "sources/start_mode.h"

namespace {

constexpr uint32_t kProgressVersion = 11;
// Drawn in each frame while a load's objects are drawn for the first time.
constexpr size_t kWarmUpPictures = 3;

// A failed save is told once a game's session; a new game starts untold.
bool gSaveFailureTold = false;

cSceneObject* SceneCamera()
{
    return cGameScene::GetInstance()->GetCamera();
}

// The scene description of that name, or null.
const cSceneDescription* FindDescription(const std::string& name, cResourceHandle<cResourceScene>& handle)
{
    handle.Assign(name);
    return handle.Get() ? handle.Get()->GetRoot() : nullptr;
}

} // namespace

cGame::cGame(std::unique_ptr<cConfig> settings) : cGameBase(std::move(settings))
{
    mFramePacer = std::make_unique<cFramePacer>(cGameScene::GetInstance()->GetCamera()->GetCamera());
    cWin32Data::GetInstance()->SetCloseHandler(MakeMethodFunctor<void(bool)>(this, &cGame::OnCloseCommand));
    cResourceManager::GetInstance()->AddContainer("splash");

    mParticlesStarted = Flume_Init();
    if (!Flume_AddEmitterGroups("particles", true))
        CF_LOG_INFO("%s", Flume_GetLastError());
    FillMiniGameRegistry(mMinigames);

    cProfileManager::GetInstance()->Initialize(kCompanyFolder, kProductFolder, &CreateGameProgress, nullptr,
                                               kProgressVersion);
    SetupLinks();
    BindScriptFunctions();
    mMovie.Build(SceneCamera());
    mDialogueManager = std::make_unique<cDialogueManager>();
    gGame = this;
    gSaveFailureTold = false;
    mMainScript.Assign("main");
    cProfileManager::GetInstance()->SetCheatMode(true);
}

cGame::~cGame()
{
    // A loader still at work hands its window to a link or to the game:
    // let each one hand over while both are alive.
    FinishPendingLoads(2000);
    DeleteInterfacePrimer();
    if (gGame == this)
        gGame = nullptr;
    // A game that was never shut down still gives its particles back.
    if (mParticlesStarted)
        Flume_Release();
    // A close command after the game is gone takes the default course.
    cWin32Data::GetInstance()->SetCloseHandler(cFunctorRef());
}

void cGame::SetupLinks()
{
    cSceneObject* camera = SceneCamera();
    mMainMenuLink.Setup(cNameId("mainmenu"), camera, true);
    mComicsLink.Setup(cNameId("comics"), camera, false);
    mInterfaceLink.Setup(cNameId("gui"), camera, false);
    mGameMenuLink.Setup(cNameId("window_gmenu"), camera, true);
    mDiaryLink.Setup(cNameId("window_diary"), camera, true);
}

bool cGame::IsInteractionBlocked() const
{
    return mMovie.IsShown() || mGameMenuLink.IsVisible() || mComicsLink.IsVisible() ||
           cDialogueManager::IsHoldingInput();
}

void cGame::RunOnMainThread(std::function<void()> effect)
{
    mMainThreadQueue.Run(std::move(effect));
}

void cGame::RunQueuedEffects()
{
    mMainThreadQueue.RunQueued();
}

bool cGame::WarmUpBeforeHandOver(cSceneObject* built, std::function<void()> handOver)
{
    if (!mDrawsFrames)
        return false;
    // Ahead of the location in the queue: the location's hand-over, which
    // builds the interface and deletes the primer, comes after both are
    // drawn.
    if (cWindow* primer = mInterfacePrimer; primer && built == mInterfacePrimerFor)
        mWarmUp.Add(primer, nullptr);
    mWarmUp.Add(built, std::move(handOver));
    return true;
}

void cGame::BuildInterfacePrimer(cSceneObject* location)
{
    if (!mInterfacePrimerWanted.exchange(false))
        return;
    const cNameId name = mInterfaceLink.GetName();
    cResourceHandle<cResourceScene> description;
    const cSceneDescription* root = FindDescription(name.GetString(), description);
    if (!root)
        return;
    // Detached and never shown: no interface exists yet, so its slots find
    // no strip to join.
    auto* primer = new cWindow(name, nullptr);
    primer->ApplyDescription(*root);
    mInterfacePrimerFor = location;
    mInterfacePrimer = primer;
}

void cGame::DeleteInterfacePrimer()
{
    mInterfacePrimerFor = nullptr;
    delete mInterfacePrimer.exchange(nullptr);
}

// ---- frame steps

bool cGame::Update(float dt)
{
    if (!cSceneLoaderBase::IsLoading())
        RunQueuedEffects();
    mFly = true;
    mFramePacer->Update(dt);
    UpdateMovie();

    cWin32Input::GetInstance()->Update(dt);
    cGameScene* scene = cGameScene::GetInstance();
    scene->DispatchInput();
    scene->Update(dt);
    cSnd::GetInstance()->Update(dt);
    Flume_Update();
    Flume_DelFinishedEmitterGroups();

    UpdateKeys();
    UpdateLoading();
    UpdateDeferredClose();
    mClickPenalty.Update(dt);
    return true;
}

void cGame::Idle(float)
{
    cWin32Input::GetInstance()->Update(0.0f);
    cSnd::GetInstance()->Update(0.0f);
    cGameScene::GetInstance()->Update(0.0f);
}

// Lets each running loader hand its result over on this thread, for at
// most about `maxMs` milliseconds.
void cGame::FinishPendingLoads(int maxMs)
{
    if (!cGameScene::IsCreated())
        return;
    cGameScene* scene = cGameScene::GetInstance();
    for (int i = 0; i < maxMs && cSceneLoaderBase::IsLoading(); ++i) {
        mWarmUp.Finish();
        scene->FlushQueue();
        SleepMs(1);
    }
    scene->FlushQueue();
}

void cGame::Render()
{
    if (cDirectGraphics::GetDevice()) {
        cDirectGraphics* graphics = cDirectGraphics::GetInstance();
        graphics->BeginFrame();
        // The first frame draws the movie window's pictures once: the driver
        // prepares the drawing state every picture shares while the screen
        // is still black, not in the first frame of a location.
        if (!mDrawsFrames.exchange(true) && mMovie.GetWindow())
            mWarmUp.Add(mMovie.GetWindow(), nullptr);
        // A loaded object's first draws, spread over the frames of its load,
        // then the frame cleared again for the scene.
        if (mWarmUp.Step(&cGameScene::GetInstance()->GetCamera()->GetCamera(), kWarmUpPictures))
            graphics->Clear(0xff000000u, false);
        cGameScene::GetInstance()->Render();
        mFramePacer->Draw();
        const bool loading = cSceneLoaderBase::IsLoading();
        // Once the frame is drawn: the hand-over's work (the interface's
        // build, the location's start scripts) falls in this last frame of
        // the load while the device fills it, not in the next one, which is
        // the first to show the location and draws the most.
        if (ReplayLog::IsActive())
            HandOverLoads();
        graphics->EndFrame();
        mFramePacer->Presented(loading);
    } else if (ReplayLog::IsActive()) {
        HandOverLoads();
    }
    // A player's loop is held near 60 frames a second. A replay's clock
    // moves by whole frames, so it needs no pacing and runs as fast as it
    // can; it ends each frame with the scene's queue flushed, and while a
    // load runs its player holds the clock and draws on, so that the load
    // ends within the frame that started it on the replay's clock however
    // fast the machine is.
    mFramePacer->EndFrame(!ReplayLog::IsActive());
}

void cGame::HandOverLoads()
{
    cGameScene* scene = cGameScene::GetInstance();
    const bool loading = cSceneLoaderBase::IsLoading();
    scene->FlushQueue();
    // What the last hand-over queued goes in before the next update too.
    if (loading && !cSceneLoaderBase::IsLoading())
        scene->FlushQueue();
}

void cGame::UpdateMovie()
{
    if (mMovie.Update(mCurrentLocation))
        RaiseEvent("on_movie_played");
}

void cGame::PlayMovie(const std::string& name)
{
    mMovie.Play(name, mCurrentLocation);
}

void cGame::UpdateKeys()
{
    const cWin32Input* input = cWin32Input::GetInstance();
    if (input->IsKeyPressed(kKeyF5) && cGameProgress::Current)
        SaveStore(*cGameProgress::Current);
    if (input->GetState(kDeviceKeyboard).current[kKeyLeftShift]) {
        if (input->IsKeyPressed(kKeyF1))
            AddAchievement(1);
        if (input->IsKeyPressed(kKeyF2))
            AddAchievement(3);
        if (input->IsKeyPressed(kKeyF3))
            AddAchievement(5);
    }
}

void cGame::UpdateLoading()
{
    if (cSceneLoaderBase::IsLoading() || !mPlaying || mMainMenuLink.IsVisible())
        return;
    cGameProgress* progress = cGameProgress::Current;
    if (!progress)
        return;
    if (!progress->comicsPages.empty() && !mComicsLink.GetWindow())
        mComicsLink.Show();
    if (!progress->currentLocation.empty() && !mCurrentLocation && !cSceneLoaderBase::IsLoading()) {
        mInterfacePrimerWanted = cDirectGraphics::GetDevice() && !GetInterface() && !mInterfacePrimer;
        StartSceneLoader<cLocationLoader>(cNameId(progress->currentLocation), SceneCamera(),
                                          MakeMethodFunctor<void(cSceneObject*)>(this, &cGame::OnLocationLoaded), true);
    }
}

void cGame::UpdateDeferredClose()
{
    std::string event;
    cGameLocation* due = mDeferredClose.TakeDue(event);
    if (!due)
        return;
    cGameLocation* innermost = mCurrentLocation ? mCurrentLocation.load()->GetInnermostZoom() : nullptr;
    if (innermost == due)
        CloseLocation(due, event);
}

// ---- start

bool cGame::Start(const std::vector<std::string>& words)
{
    mStartRefused = false;
    if (!cGameBase::Start(words))
        return false;
    mFramePacer->Start(words);
    const cStartMode mode = ParseStartMode(words);
    auto refuse = [this](const char* option, const std::string& why) {
        CF_LOG_INFO("%s\n", why.c_str());
        std::fprintf(stderr, "Copperfen_Manor %s: %s\n", option, why.c_str());
        mStartRefused = true;
        return false;
    };
    switch (mode.kind) {
    case cStartMode::kMinigame:
        if (!StartDeveloperMinigame(mode.value))
            return refuse("-minigame", "no minigame of the type '" + mode.value + "'");
        break;
    case cStartMode::kForm: {
        cResourceHandle<cResourceScene> description;
        const cSceneDescription* root = FindDescription(mode.value, description);
        if (!root)
            return refuse("-form", "no scene description '" + mode.value + "'");
        cWindow* form = new cWindow(cNameId(mode.value), SceneCamera());
        form->ApplyDescription(*root);
        form->Show();
        if (!mode.extra.empty())
            form->PlayAnimation(cNameId(mode.extra));
        break;
    }
    case cStartMode::kLocation:
        if (!cGameLocation::Exists(mode.value))
            return refuse("-location", NoLocationText("no location", mode.value, std::string()));
        StartLocationMode(mode.value, mode.extra);
        break;
    case cStartMode::kLoad: StartSavedGame(); break;
    case cStartMode::kIntro: StartIntro(); break;
    }
    return true;
}

void cGame::StartLocationMode(const std::string& location, const std::string& debug)
{
    mPlaying = true;
    if (cGameProgress::Current) {
        cGameProgress::Current->ResetToDefaults();
    } else {
        cProfileManager* profiles = cProfileManager::GetInstance();
        profiles->CreateProfile(u"Player");
        profiles->SelectProfile(u"Player");
    }
    cGameProgress* progress = cGameProgress::Current;
    if (!progress)
        return;
    progress->currentLocation = location;
    if (!debug.empty())
        progress->variables["global"]["debug"] = debug;
}

void cGame::StartSavedGame()
{
    cProfileManager* profiles = cProfileManager::GetInstance();
    const cPersistentData* data = profiles->GetCurrentData();
    const cGameProgress* progress = cGameProgress::Current;
    // A save or a profile list that could not be read is reported by the
    // main menu, as at any start; the player goes on from there.
    const char* why = nullptr;
    if (profiles->IsDescriptionCorrupted() || (data && data->IsResetRequested()))
        why = "the saved game was damaged";
    else if (!progress || progress->currentLocation.empty())
        why = "there is no saved game to go on with";
    if (why) {
        CF_LOG_ERROR("-load: %s; the main menu opens\n", why);
        GoToMainMenu();
        return;
    }
    mPlaying = true;
}

void cGame::StartIntro()
{
    auto* logos = new cMainMenuBase(cNameId("logo_manager"), SceneCamera());
    if (cResourceHandle<cTextureResource>(cNameId("intro_studio")))
        logos->OpenWindow(cNameId("intro_studio"));
    if (cResourceHandle<cTextureResource>(cNameId("splash_1024x768_additional")))
        logos->OpenWindow(cNameId("intro_additional"));
    logos->OpenWindow(cNameId("intro_1"));
    logos->OpenWindow(cNameId("intro_2"));
    logos->OpenWindow(cNameId("intro_3"));
    logos->SetEventHandler(cNameId("on_main_menu"), MakeMethodFunctor<void(cSceneObject*)>(this, &cGame::OnIntroEnded));
    cSndResourceHandle music("main_menu");
    cSnd::GetInstance()->GetMusic().Play(music, false);
    logos->Show();
}

void cGame::OnIntroEnded(cSceneObject*)
{
    GoToMainMenu();
}

// ---- end of run

void cGame::Shutdown()
{
    Flume_Release();
    mParticlesStarted = false;
    if (GetInterface())
        if (cGameInterface* gui = cGameInterface::Get())
            gui->DeliverPendingSearch();
    delete cMiniGame::Current;
    delete mCurrentLocation.load(); // leaves the map and clears the reference
    mCurrentLocation = nullptr;
    mInterfaceLink.DeleteWindow();
}

void cGame::OnCloseCommand(bool)
{
    LeaveLocation(true);
    RequestQuit(false);
}

void cGame::FinishInterface()
{
    // For an end that did not leave the location first (a replay's).
    if (cMiniGame::Current)
        cMiniGame::Current->SettleWin();
    cGameInterface* gui = cGameInterface::Get();
    if (!gui)
        return;
    // Its destructor puts what it still holds into the strip.
    if (cWindow* found = gui->GetFoundItemsWindow()) {
        delete found;
        gui->SetFoundItemsWindow(nullptr);
    }
    gui->DeliverPendingSearch();
}

bool cGame::IsSavedAtExit(const cGameProgress& progress)
{
    return progress.GetProfileName() != u"*qofbandix*";
}

void cGame::SaveProgress()
{
    // A loader's build saves with its hand-over, once its changes are in.
    if (cProgressStage* stage = cProgressStage::OfThisThread()) {
        stage->RequestSave();
        return;
    }
    cGameProgress* progress = cGameProgress::Current;
    if (progress && IsSavedAtExit(*progress))
        SaveStore(*progress);
}

bool cGame::SaveStore(cGameProgress& progress)
{
    if (progress.Save())
        return true;
    // Said once a session: the game goes on and the last save stays. A store
    // of no known player has no file to write.
    if (gSaveFailureTold || cProfileManager::GetInstance()->SlotFileOf(progress.GetProfileName()).empty())
        return false;
    gSaveFailureTold = true;
    // From the player's text table, in English where it has none, so the
    // player is told in any case. The system's reason sits between the two
    // halves; a table lacking either half gives the English sentence whole.
    const std::u16string& title = ScreenText("save_failed_title");
    const std::string caption = title.empty() ? "The game could not be saved" : WideToUtf8(title);
    std::string before = "Your progress could not be saved (";
    std::string after = "). The last save is kept and the game goes on.";
    const std::u16string& tableBefore = ScreenText("save_failed_message1");
    const std::u16string& tableAfter = ScreenText("save_failed_message2");
    if (!tableBefore.empty() && !tableAfter.empty()) {
        before = WideToUtf8(tableBefore);
        after = WideToUtf8(tableAfter);
    }
    platform::ShowMessageBox(platform::MessageBoxIcon::kWarning, caption, before + progress.GetSaveError() + after);
    return false;
}

// ---- events and achievements

void cGame::RaiseEvent(const std::string& event)
{
    ReplayLog::Event(ReplayLog::Kind::kEvent, event);
    if (event == "on_dialog_end" && mCurrentLocation)
        mCurrentLocation.load()->RestoreHiddenObjects();
    cGameProgress* progress = cGameProgress::Current;
    if (!progress)
        return;
    auto it = progress->eventHandlers.find(event);
    if (it == progress->eventHandlers.end())
        return;
    // A handler runs once: its entry stays with an empty value.
    const std::string handler = std::move(it->second);
    it->second.clear();
    if (handler.empty())
        return;

    const size_t dot = handler.find('.');
    const std::string locationName = dot == std::string::npos ? handler : handler.substr(0, dot);
    const std::string function = dot == std::string::npos ? handler : handler.substr(dot + 1);
    for (cGameLocation* location : mLocations.FindAll(locationName))
        location->CallFunction(function, location->GetId());
}

void cGame::AddAchievement(int32_t id)
{
    ReplayLog::Event(ReplayLog::Kind::kAchievement, std::to_string(id));
    RecordAchievement(cProfileManager::GetInstance()->GetFolderPath() + "AchivList.bin", id);
}

MiniGameFactory cGame::FindMinigame(cNameId type) const
{
    auto it = mMinigames.find(type);
    return it == mMinigames.end() ? nullptr : it->second;
}

bool cGame::StartMinigame(const std::string& type)
{
    return mCurrentLocation && OpenMinigame(cNameId(type), mCurrentLocation.load(), true);
}

// ---- locations

void cGame::QueueClose(cGameLocation* location, const std::string& event, int delayMs)
{
    mDeferredClose.Queue(location, event, delayMs);
}

void cGame::AddLocation(cGameLocation* location)
{
    mLocations.Add(location);
}

void cGame::RemoveLocation(cGameLocation* location)
{
    mLocations.Remove(location);
    if (mCurrentLocation == location)
        mCurrentLocation = nullptr;
    mDeferredClose.Forget(location);
    if (mClickedObject == location)
        mClickedObject = nullptr;
}

cGameLocation* cGame::FindLocation(const std::string& name)
{
    return mLocations.Find(name);
}

cGameLocation* cGame::FindLocation(int32_t id)
{
    return mLocations.Find(id);
}

cGameLocation* cGame::GetCurrentLocation() const
{
    if (const cProgressStage* stage = cProgressStage::OfThisThread(); stage && stage->GetLocation())
        return stage->GetLocation();
    return mCurrentLocation;
}

// ---- the in-game interface's answers

int32_t cGame::GetInventoryCount(const std::string& item) const
{
    if (!IsMainThread()) {
        // The strip is the main thread's; a loader thread reads the store,
        // whose counts the strip keeps.
        const cGameProgress* store = cGameProgress::Current;
        if (!store)
            return 0;
        const auto found = store->itemCounts.find(item);
        return found != store->itemCounts.end() ? found->second : 0;
    }
    cGameInterface* gui = cGameInterface::Get();
    return gui ? int32_t(gui->GetInventory().GetCount(item)) : 0;
}

bool cGame::IsItemFlying(const std::string& item) const
{
    // Flights are the interface's, seen on the main thread only.
    const cGameInterface* gui = cGameInterface::Get();
    return IsMainThread() && gui && gui->IsItemFlying(item);
}

void cGame::OnProgressLoaded(cGameProgress& progress)
{
    // From the store just read: it becomes the current one only after the
    // load. Without an interface the day and button states stay in it.
    cGameInterface* gui = cGameInterface::Get();
    if (!gui)
        return;
    gui->UpdateMap(progress.variables["global"]["CurDayName"]);
    gui->ApplyStoredButtons(progress.buttonStates);
}
