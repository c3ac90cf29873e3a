#pragma once
// The one game application object: the frame steps, the start modes, the
// loaded locations, the movie window, achievements and game events. Every
// other part of the game reaches it through cGame::GetGame().

#include "basic/source/config.h"
#include "basic/source/name_table.h"
#include "game_scene/source/game_base.h"
#include "game_scene/source/scene_warm_up.h"
#include "resource_man/source/resource_handle.h"
#include "script/source/script_resource.h"
#include "sources/click_penalty.h"
#include "sources/deferred_close.h"
#include "sources/frame_pacer.h"
#include "sources/game_movie.h"
#include "sources/location/scene_object_link.h"
#include "sources/location_registry.h"
#include "sources/main_thread_queue.h"
#include "sources/minigames/mini_game_factory.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class cDialogueManager;
class cGameLocation;
class cGameProgress;
class cSceneObject;
class cWindow;

class cGame : public cGameBase {
public:
    // Settings made before the graphics device, or null to read them here.
    explicit cGame(std::unique_ptr<cConfig> settings = nullptr);
    ~cGame() override;
    cGame(const cGame&) = delete;
    cGame& operator=(const cGame&) = delete;

    // The game object while it exists, else null.
    static cGame* GetGame() { return gGame; }

    // Always true: the game never ends the loop from its update.
    bool Update(float dt) override;
    // While the window is inactive: input, sound and scene with 0.
    void Idle(float dt) override;
    void Render() override;
    // The start mode of the command line's words.
    // False, with IsStartRefused, for a developer start (-minigame, -form,
    // -location) naming what the content lacks: the reason goes to the
    // standard error and the log, and no window of it is left open empty.
    bool Start(const std::vector<std::string>& words) override;
    bool IsStartRefused() const { return mStartRefused; }
    // Releases what the game owns; once, after the loop.
    void Shutdown();
    // The main window's close command: LeaveLocation, then the loop ends.
    void OnCloseCommand(bool stop);
    // Ends a minigame won in its closing pause (its reward given), delivers
    // a finished search, flushes the fades (for the close command), records
    // and stops the current location and its zooms, and hides the interface.
    void LeaveLocation(bool flushFades);

    // Runs the script handler stored for the event once, then forgets it.
    void RaiseEvent(const std::string& event);
    // Records an achievement in "AchivList.bin" of the profile folder.
    void AddAchievement(int32_t id);
    void SetMinigameActive(bool on) { mMinigameRunning = on; }
    bool IsMinigameActive() const { return mMinigameRunning; }
    // Starts a movie in the movie window unless one shows already.
    void PlayMovie(const std::string& name);
    cWindow* GetMovieWindow() const { return mMovie.GetWindow(); }

    // ---- minigames by type name
    void RegisterMinigame(cNameId type, MiniGameFactory factory) { mMinigames[type] = factory; }
    MiniGameFactory FindMinigame(cNameId type) const;
    // The minigame the saved progress names, in the current location; false
    // without a current location, an unknown type or no minigame made.
    bool StartMinigame(const std::string& type);

    // ---- locations
    // Locations enter the map when built (on a loader thread) and leave it
    // when destroyed; both under the location-map lock.
    void AddLocation(cGameLocation* location);
    void RemoveLocation(cGameLocation* location);
    // The first loaded location of that name, in id order, or null.
    cGameLocation* FindLocation(const std::string& name);
    cGameLocation* FindLocation(int32_t id);
    // On a loader thread, the top location it builds, once it has one.
    cGameLocation* GetCurrentLocation() const;
    void SetCurrentLocation(cGameLocation* location) { mCurrentLocation = location; }

    // ---- state other parts read and set
    bool IsPlaying() const { return mPlaying; }
    void SetPlaying(bool on) { mPlaying = on; }
    bool IsFlyEnabled() const { return mFly; }
    void SetFlyEnabled(bool on) { mFly = on; }
    bool IsMouseLocked() const { return mMouseLock; }
    void SetMouseLocked(bool on) { mMouseLock = on; }
    bool IsScriptedMinigame() const { return mScriptedMinigame; }
    void SetScriptedMinigame(bool on) { mScriptedMinigame = on; }
    bool IsMusicHeld() const { return mMusicHeld; }
    void SetMusicHeld(bool on) { mMusicHeld = on; }
    bool IsPanelTextShown() const { return mPanelText; }
    // Hint sparks over locations: on at start, set by the difficulty choice.
    bool AreSparksEnabled() const { return mSparksEnabled; }
    void SetSparksEnabled(bool on) { mSparksEnabled = on; }
    // Whether misclicks freeze the cursor during a search (loc_freeze_enable;
    // on at start). Main thread only.
    bool IsFreezeEnabled() const { return mFreezeEnabled; }
    void SetFreezeEnabled(bool on) { mFreezeEnabled = on; }
    cSceneObject* GetClickedObject() const { return mClickedObject; }
    void SetClickedObject(cSceneObject* object) { mClickedObject = object; }

    // ---- navigation and services
    // Stops the music, records and stops the location, shows the menu.
    void GoToMainMenu();
    void StartNewGame();
    void OpenGameMenu();
    void OnDiaryButton();
    void OnMapButton(cSceneObject* button);
    // The location loader's completion: the interface, then the event.
    void OnLocationLoaded(cSceneObject* location);
    // Closes a zoom (never the current location) and raises the event.
    virtual void CloseLocation(cGameLocation* location, const std::string& event);
    bool ClosePanelLocation();
    bool ShowPanelText(const std::string& section, const std::string& group, const std::string& key);
    bool UseHint();
    // The player may act in the current location.
    bool IsInteractive() const;

    // ---- window links and the in-game interface
    cSceneObjectLink& GetMainMenuLink() { return mMainMenuLink; }
    cSceneObjectLink& GetGameMenuLink() { return mGameMenuLink; }
    cSceneObjectLink& GetDiaryLink() { return mDiaryLink; }
    cSceneObjectLink& GetComicsLink() { return mComicsLink; }
    cSceneObjectLink& GetInterfaceLink() { return mInterfaceLink; }
    // The in-game interface's window, or null before the first location.
    cWindow* GetInterface() const { return mInterfaceLink.GetWindow(); }

    // ---- threads
    // Runs the effect now on the main thread; from a loader thread it is
    // queued and runs in the first update after every loader has handed
    // over, so it never meets a location still being built.
    void RunOnMainThread(std::function<void()> effect);
    bool IsMainThread() const { return mMainThreadQueue.IsMainThread(); }
    // Runs what loader threads queued.
    void RunQueuedEffects();
    // A loader thread's built object: once the game draws frames, its
    // pictures are drawn a few a frame before `handOver` runs on the main
    // thread; false (and nothing queued) when the game draws none.
    bool WarmUpBeforeHandOver(cSceneObject* built, std::function<void()> handOver);
    // Loader thread, in the build of a top location: before the first
    // location the interface is built at its hand-over, on the main thread;
    // a copy of its scene is built here, holding its pictures loaded, and
    // drawn once with the location's, so that the interface's build and its
    // first frame find them ready. Nothing when no copy was asked for.
    // Drawn ahead of `location` when that is drawn before its hand-over.
    void BuildInterfacePrimer(cSceneObject* location);

    // A zoom to close once the delay has run out.
    void QueueClose(cGameLocation* location, const std::string& event, int delayMs);
    bool IsClosePending() const { return mDeferredClose.IsPending(); }
    void CancelClose() { mDeferredClose.Cancel(); }

    // The click penalty: the cursor stays frozen for 8 seconds, under the
    // window "freeze_cursor".
    void FreezeCursor();
    bool IsCursorFrozen() const { return mClickPenalty.IsFrozen(); }
    float GetPenaltyElapsed() const { return mClickPenalty.GetElapsed(); }

    // ---- end of run
    // Ends a minigame won in its closing pause and delivers what the
    // in-game interface still holds (found items, a finished search) before
    // the progress is saved.
    void FinishInterface();
    // The end-of-run save, skipped for the profile "*qofbandix*".
    static bool IsSavedAtExit(const cGameProgress& progress);
    // Saves the current progress store unless its profile is never saved.
    static void SaveProgress();
    // Saves the store; a save that cannot be written is told to the player
    // once a session, with the system's reason.
    static bool SaveStore(cGameProgress& progress);
    // The movie, the game menu, the comics or a dialogue on screen keep the
    // player from acting in the location.
    bool IsInteractionBlocked() const;

    // ---- what the progress store asks of the in-game interface
    int32_t GetInventoryCount(const std::string& item) const;
    bool IsItemFlying(const std::string& item) const;
    // After a store was read: its day and button states go to the interface.
    void OnProgressLoaded(cGameProgress& progress);

private:
    void UpdateMovie();
    void StartIntro();
    void OnIntroEnded(cSceneObject* logos);
    // -load: the saved game goes on; a damaged or missing one opens the
    // main menu, which reports the damage.
    void StartSavedGame();
    void StartLocationMode(const std::string& location, const std::string& debug);
    void UpdateLoading();
    void UpdateKeys();
    void UpdateDeferredClose();
    void BindScriptFunctions();
    void SetupLinks();
    void FinishPendingLoads(int maxMs);
    void DeleteInterfacePrimer();
    // A replay's end of frame: the queue flushed, and with it the hand-over
    // of a load that has finished, without waiting for one still running.
    void HandOverLoads();

    static inline cGame* gGame = nullptr;

    MiniGameRegistry mMinigames;
    bool mParticlesStarted = false;
    cGameMovie mMovie;
    std::unique_ptr<cFramePacer> mFramePacer;
    std::unique_ptr<cDialogueManager> mDialogueManager;
    cSceneObject* mClickedObject = nullptr;
    // Set by a top location built on a loader thread, read on the main one.
    std::atomic<cGameLocation*> mCurrentLocation{nullptr};
    bool mPlaying = false;
    bool mStartRefused = false;
    bool mFly = true;
    std::atomic<bool> mScriptedMinigame{false};
    cResourceHandle<cScriptResource> mMainScript;
    cLocationRegistry mLocations;
    // Written by scripts of a location a loader builds, read on the main
    // thread.
    std::atomic<bool> mMouseLock{false};
    cDeferredClose mDeferredClose;
    bool mMinigameRunning = false;
    cClickPenalty mClickPenalty;
    bool mPanelText = false;
    bool mSparksEnabled = true;
    bool mFreezeEnabled = true;
    std::atomic<bool> mMusicHeld{false};
    cSceneObjectLink mMainMenuLink{cSceneObjectLink::Kind::kMainMenu};
    cSceneObjectLink mGameMenuLink{cSceneObjectLink::Kind::kGameMenu};
    cSceneObjectLink mDiaryLink{cSceneObjectLink::Kind::kDiary};
    cSceneObjectLink mComicsLink{cSceneObjectLink::Kind::kComics};
    cSceneObjectLink mInterfaceLink{cSceneObjectLink::Kind::kInterface};
    cMainThreadQueue mMainThreadQueue;
    cSceneWarmUp mWarmUp;
    // Asked for on the main thread when a location load starts with no
    // interface and frames drawn; built by the loader, deleted on the main
    // thread once the interface holds its pictures.
    std::atomic<bool> mInterfacePrimerWanted{false};
    std::atomic<cWindow*> mInterfacePrimer{nullptr};
    std::atomic<cSceneObject*> mInterfacePrimerFor{nullptr}; // the location drawn after it
    std::atomic<bool> mDrawsFrames{false};                   // read on loader threads
};
