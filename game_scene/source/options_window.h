#pragma once
// The engine's options screen: sliders for the effects and music volumes,
// check boxes for full screen, the system cursor, low quality and the wide
// layout, closed with ok or cancel (or Escape). Volumes, cursor and low
// quality apply at once; full screen and wide apply on ok through a
// display-mode change; cancel puts the volumes back. Every close writes the
// settings file at once. Built from the scene description of its own name;
// its parts are found by marker and any of them may be missing. Main thread
// only.

#include "game_scene/source/window.h"

class cOptionsWindow : public cModalWindow {
public:
    cOptionsWindow(cNameId name, cSceneObject* parent);
    ~cOptionsWindow() override;

    // Shows the live values and remembers the volumes for cancel.
    void Show() override;
    // Plays the effects preview once the mouse button is up.
    void Update(float dt) override;
    // Writes the settings.
    void Hide() override;
    // Escape while working is cancel, as with the message boxes.
    bool ProcessInput() override;

    virtual void OnOk(cSceneObject* sender);
    virtual void OnCancel(cSceneObject* sender);
    virtual void OnSoundChanged(cSceneObject* sender);
    virtual void OnMusicChanged(cSceneObject* sender);
    virtual void OnCursorClicked(cSceneObject* sender);
    virtual void OnLowQualityClicked(cSceneObject* sender);

    cSceneObject* GetSoundSlider() const { return mSound; }
    cSceneObject* GetMusicSlider() const { return mMusic; }
    cSceneObject* GetFullScreenBox() const { return mFullScreen; }
    cSceneObject* GetCursorBox() const { return mCursor; }
    cSceneObject* GetLowQualityBox() const { return mLowQuality; }
    cSceneObject* GetWideBox() const { return mWide; }
    bool IsPreviewPending() const { return mPreviewPending; }

private:
    float mSavedSoundVolume = 1.0f;
    float mSavedMusicVolume = 1.0f;
    bool mPreviewPending = false;
    cSceneObject* mSound = nullptr;
    cSceneObject* mMusic = nullptr;
    cSceneObject* mFullScreen = nullptr;
    cSceneObject* mCursor = nullptr;
    cSceneObject* mLowQuality = nullptr;
    cSceneObject* mWide = nullptr;
};
