#pragma once

#include "basic/source/functor.h"
#include "game_scene/source/scene_object.h"
#include "sound/source/dsound/snd_resource.h"

#include <cstdint>

// The state clips of every window, interned once.
const cNameId& GetAppearClipName();    // "appear"
const cNameId& GetMainClipName();      // "main"
const cNameId& GetWorkingClipName();   // "working"
const cNameId& GetDisappearClipName(); // "disappear"

// A scene object shown and hidden through four states, each played as a
// named clip of its subtree, with an optional sound when it is shown. A
// state clip the description lacks never blocks a transition, except
// "working": without it the window stays working until it is hidden.
// Main thread only (a loader may build one before it joins the live tree).
class cWindow : public cSceneObject {
public:
    enum State : int32_t {
        kHidden = 0,
        kAppearing = 1,
        kWorking = 2,
        kDisappearing = 3,
    };

    // Starts hidden: a window never appears before it is shown.
    cWindow(cNameId name, cSceneObject* parent);
    ~cWindow() override;

    // Taken (so the children get none) unless working.
    bool ProcessInput() override;
    // The scene-object update, then the step of the current state.
    void Update(float dt) override;

    // Done when the clip is missing or no longer plays.
    virtual bool AppearStep(float dt);
    // Done only when the clip was there and no longer plays.
    virtual bool WorkingStep(float dt);
    virtual bool DisappearStep(float dt);
    // Enters the state and plays its clip; a repeat restarts the clip,
    // except on a window already marked for deletion.
    virtual void SetState(int32_t state);
    // Appearing, then the window sound.
    virtual void Show();
    virtual void Hide();

    // Visible and appearing or working.
    bool IsShown() const;
    int32_t GetState() const { return mState; }

    // The handler goes to the first descendant with the marker (depth
    // first); nothing without one.
    void SetChildHandler(cNameId marker, cNameId event, const cFunctorRef& handler);

    bool IsDeleteWhenHidden() const { return mDeleteWhenHidden; }
    void SetDeleteWhenHidden(bool on) { mDeleteWhenHidden = on; }
    bool IsAnimationMissing() const { return mAnimationMissing; }
    void SetAnimationMissing(bool on) { mAnimationMissing = on; }
    // Empty when no sound resource bears the name.
    void SetWindowSound(cNameId name) { mSound.Assign(name); }
    const cSndResourceHandle& GetWindowSound() const { return mSound; }

private:
    // Plays the clip and tells whether it is playing now.
    bool PlayStateClip(cNameId clip);

    int32_t mState = kHidden;
    cSndResourceHandle mSound;
    bool mAnimationMissing = false;
    bool mDeleteWhenHidden = false;
};

// A window that holds the scene's input capture while it is appearing or
// working, so only its subtree receives input meanwhile.
class cModalWindow : public cWindow {
public:
    cModalWindow(cNameId name, cSceneObject* parent) : cWindow(name, parent) {}
    void SetState(int32_t state) override;
};
