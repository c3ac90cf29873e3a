#pragma once
// A location: one painted scene the player stands in. A window whose
// children come from the scene description of its name, driven by the Lua
// script of its name in lower case, with its own ambient sounds, timer,
// hidden-object list, hint sparks and cursor feedback. A location can open
// a zoom over itself: another location with this one as parent.
//
// Top locations are built on a loader thread and handed to the scene;
// zooms are built on the main thread by OpenZoom. Everything after the
// constructor runs on the main thread.

#include "basic/source/functor.h"
#include "basic/source/timer.h"
#include "game_scene/source/render_list.h"
#include "game_scene/source/window.h"
#include "resource_man/source/resource_handle.h"
#include "script/source/script_resource.h"
#include "sources/location/ambient_sounds.h"
#include "sources/objects/subtree_picture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct cLocationRecord;
class cScriptState;

class cGameLocation : public cWindow {
public:
    // The scene description and the script of that name. The parent, when
    // given, is its place in the tree; a parent that is a location makes
    // this one its zoom. Without a parent it is the top location and the
    // game's current one.
    cGameLocation(cNameId name, cSceneObject* parent) : cGameLocation(name, parent, 0) {}
    ~cGameLocation() override;

    // ---- window operations
    bool ProcessInput() override;
    void Collect(cRenderList& list, const cRenderContext** context) override;
    void Update(float dt) override;
    void Render() override;
    void SetState(int32_t state) override;
    // The window's show and hide operations.
    void Show() override { Run(); }
    void Hide() override { Stop(); }
    virtual void Run();
    virtual void Stop();
    virtual void ForgetZoom() { mOpenZoom = nullptr; }

    // Stops the location at the next update in working state; saves the
    // progress.
    void Close();
    // Builds the zoom named by the record's openZoom and runs it.
    cGameLocation* OpenZoom();
    // The id the next zoom OpenZoom builds will have: a loader thread's
    // script gets it before the zoom opens when the location runs.
    int32_t ReserveZoomId();
    // Closes the open zoom chain from the innermost outward.
    void CloseZoom();
    cGameLocation* GetZoom() const { return mOpenZoom; }
    cGameLocation* GetOpenZoom() const { return mOpenZoom; }
    void SetOpenZoom(cGameLocation* zoom) { mOpenZoom = zoom; }
    // The last of the open zoom chain; this location when none is open.
    cGameLocation* GetInnermostZoom();
    cGameLocation* GetParentLocation() const { return mParentLocation; }
    // The location without a parent that is alive, or null.
    static cGameLocation* GetTopLocation();
    // Records in the store the object states a first visit of that location
    // leaves (its description, then its "onLoadLocation"): the script
    // reaches its location by id, so it is built once, under a parent of its
    // own so that it never becomes the current one, and goes at once.
    static void RecordStates(const std::string& name);
    // True when there is a location of that name to go to: a scene
    // description or a script of its name (what the constructor builds it
    // from). Nothing is loaded.
    static bool Exists(const std::string& name);

    // The value scripts receive and pass back: never 0, not reused in a run.
    int32_t GetId() const { return mId; }
    const std::string& GetLocationName() const { return GetName().GetString(); }
    // The store's record for this location's name; without a store, one
    // of this location's own.
    cLocationRecord& GetRecord() const;
    // The script state, or null when the location has no script.
    cScriptState* GetScript() const;

    // Script calls: the id, then the texts. 0 without a script.
    int CallScript(const std::string& function, const std::string& text);
    int CallFunction(const std::string& function);
    // The function with one integer argument (events pass the id).
    virtual void CallFunction(const std::string& function, int32_t argument);

    // ---- objects
    // The direct child of that name of the first root that has one.
    cSceneObject* FindObject(const std::string& name) const;
    // A backslash path below the location, else FindObject.
    cSceneObject* FindByPathOrName(const std::string& path) const;
    void SetObjectEnabled(bool enabled, const std::string& path);
    void SetObjectVisible(bool visible, const std::string& path);
    cSceneObject* FadeObject(bool hide, const std::string& path);
    bool IsObjectVisible(const std::string& path) const;
    bool IsObjectEnabled(const std::string& path) const;

    void AddRoot(cSceneObject* object);
    const std::vector<cSceneObject*>& GetRoots() const { return mRoots; }
    // The pressed object's picture follows the mouse (true) or comes back.
    void AttachToMouse(bool attach);
    void HideForDialogue(const std::string& name);
    virtual void RestoreHiddenObjects();

    void AddAmbient(const std::string& name, float min, float max) { mAmbients.Add(name, min, max); }
    virtual void RemoveAmbient(const std::string& name) { mAmbients.Remove(name); }
    const cAmbientSounds& GetAmbients() const { return mAmbients; }

    void GenerateIspyList(int count);
    void RestartIspy();

    // The script timer in seconds; negative is off.
    void SetTimerRemaining(float seconds) { mTimerRemaining = seconds; }
    float GetTimerRemaining() const { return mTimerRemaining; }

    // ---- state read by the game and by tests
    cSceneObject* GetBackground() const { return mBackground; }
    cSceneObject* GetHovered() const { return mHovered; }
    cSceneObject* GetPressed() const { return mPressed; }
    cSceneObject* GetUnderMouse() const { return mUnderMouse; }
    bool IsCloseRequested() const { return mCloseRequested; }
    bool IsStopping() const { return mStopping; }
    int GetMisclickCount() const { return mMisclickCount; }
    void SetTint(const cColor& tint) { mTint = tint; }
    const cColor& GetTint() const { return mTint; }

private:
    // With an id reserved earlier (0: a new one).
    cGameLocation(cNameId name, cSceneObject* parent, int32_t id);

    int CallWith(const std::string& function, std::initializer_list<std::string> texts);
    void OnBackClicked(cSceneObject* back);
    void CountMisclick();
    void UpdateSparks();
    void UpdateCursor(cSceneObject* best, bool holding);
    // The hover is over: its cursor goes unless another was chosen since.
    void EndHover();
    void ShowPressedAgain();

    std::vector<cSceneObject*> mRoots;
    cGameLocation* mOpenZoom = nullptr;
    cResourceHandle<cScriptResource> mScript;
    cGameLocation* mParentLocation;
    bool mFirstUpdatePending = true;
    cSubtreePicture mPicture;
    cColor mTint{1.0f, 1.0f, 1.0f, 1.0f};
    bool mCloseRequested = false;
    cSceneObject* mBackground = nullptr;
    cSceneObject* mHovered = nullptr;
    std::string mHoverCursor; // what the hover chose; empty: it kept the one there was
    cSceneObject* mPressed = nullptr;
    cSceneObject* mUnderMouse = nullptr;
    float mTimerRemaining = -1.0f;
    cAmbientSounds mAmbients;
    std::vector<std::pair<cSceneObject*, bool>> mHiddenForDialogue;
    bool mStopping = false;
    cTimer mSparkTimer;
    int mMisclickLimit = 4;
    cTimer mMisclickTimer;
    int mMisclickCount = 0;
    int32_t mId;
    int32_t mReservedZoomId = 0;                         // 0: none
    mutable std::unique_ptr<cLocationRecord> mOwnRecord; // made when first asked for without a store
};

// The cursors "cursor" and "active", always switched.
void SetCursorDefault();
void SetCursorActive();
