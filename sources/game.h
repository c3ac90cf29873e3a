#pragma once
// The one game application object: the frame steps, the start modes, the
// loaded locations, the movie window, achievements and game events. Every
// other part of the game reaches it through cGame::GetGame().

#include "basic/source/config.h"
#include "basic/source/critical_section.h"
#include "basic/source/name_table.h"
#include "basic/source/timer.h"
#include "game_scene/source/game_base.h"
#include "resource_man/source/resource_handle.h"
#include "script/source/script_resource.h"
#include "sources/minigames/mini_game_factory.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class cFpsCounter;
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
    static cGame* GetGame() { return s_game; }

    // Always true: the game never ends the loop from its update.
    bool Update(float dt) override;
    // While the window is inactive: input, sound and scene with 0.
    void Idle(float dt) override;
    void Render() override;
    // The start mode of the command line's words.
    bool Start(const std::vector<std::string>& words) override;
    // Releases what the game owns; once, after the loop.
    void Shutdown();
    // The main window's close command.
    void OnCloseCommand(bool stop);

    // Runs the script handler stored for the event once, then forgets it.
    void RaiseEvent(const std::string& event);
    // Records an achievement in "AchivList.bin" of the profile folder.
    void AddAchievement(int32_t id);
    void SetMinigameActive(bool on) { mMinigameRunning = on; }
    bool IsMinigameActive() const { return mMinigameRunning; }
    // Starts a movie in the movie window unless one shows already.
    void PlayMovie(const std::string& name);
    cWindow* GetMovieWindow() const { return mMovieWindow; }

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
    cGameLocation* GetCurrentLocation() const { return mCurrentLocation; }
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
    void SetPanelTextShown(bool on) { mPanelText = on; }
    cSceneObject* GetClickedObject() const { return mClickedObject; }
    void SetClickedObject(cSceneObject* object) { mClickedObject = object; }

    // A zoom to close once the delay has run out.
    void QueueClose(cGameLocation* location, const std::string& event, int delayMs);
    bool IsClosePending() const { return mClosePending; }
    void CancelClose() { mClosePending = false; }

    // The click penalty: the cursor stays frozen for 8 seconds.
    void FreezeCursor() { mPenaltyElapsed = 0.0f; }
    bool IsCursorFrozen() const { return mPenaltyElapsed > 0.0f; }
    float GetPenaltyElapsed() const { return mPenaltyElapsed; }

    // ---- end of run
    // Delivers what the in-game interface still holds (found items, a
    // finished search) before the progress is saved.
    void FinishInterface();
    // The end-of-run save, skipped for the profile "*qofbandix*".
    static bool IsSavedAtExit(const cGameProgress& progress);

    // ---- what the progress store asks of the in-game interface
    int32_t GetInventoryCount(const std::string& item) const;
    bool IsItemFlying(const std::string& item) const;
    // After a store was read: its day and button states go to the interface.
    void OnProgressLoaded(cGameProgress& progress);

protected:
    // Closes the location with the event; the navigation services do it.
    virtual void CloseLocation(cGameLocation* location, const std::string& event);

private:
    void BuildMovieWindow();
    void UpdateMovie();
    bool IsMovieOver();
    void StartIntro();
    void StartLocationMode(const std::string& location, const std::string& debug);
    void UpdateLoading();
    void UpdateKeys();
    void UpdateClickPenalty(float dt);
    void UpdateDeferredClose();

    static inline cGame* s_game = nullptr;

    MiniGameRegistry mMinigames;
    bool mParticlesStarted = false;
    cCriticalSection mGameLock;        // the movie check against PlayMovie
    cWindow* mMovieWindow = nullptr;   // owned by the scene tree
    cSceneObject* mSkipObject = nullptr;
    std::unique_ptr<cFpsCounter> mFpsCounter;
    cSceneObject* mClickedObject = nullptr;
    cGameLocation* mCurrentLocation = nullptr;
    bool mPlaying = false;
    bool mFly = true;
    bool mScriptedMinigame = false;
    cResourceHandle<cScriptResource> mMainScript;
    cCriticalSection mLocationLock;                // guards mLocations
    std::map<int32_t, cGameLocation*> mLocations;  // not owned
    bool mMouseLock = false;
    cTimer mCloseTimer;
    bool mClosePending = false;
    cGameLocation* mCloseLocation = nullptr;
    std::string mCloseEvent;
    bool mMinigameRunning = false;
    float mPenaltyElapsed = -1.0f;
    float mPenaltyDuration = 8.0f;
    bool mPanelText = false;
    bool mMusicHeld = false;
};
