#pragma once
// The engine's main menu: buttons "start", "options", "exit" and "profile",
// a welcome text naming the current player ("welcome", which also opens the
// profiles), the options window "window_options" and the profile window
// "window_profile" as its children, the prompt for a first profile, the
// report of damaged save data and a hidden cheat field (F10 opens it, Enter
// closes it). A game derives its own menu and replaces the button
// operations it needs, start above all: they are reached through the
// virtual table. Built from the scene description of its own name. Main
// thread only.

#include <string>

#include "game_scene/source/window.h"

class cOptionsWindow;
class cProfileWindow;

class cMainMenuWindow : public cModalWindow {
public:
    // DirectInput's F10 and the modifier record's Enter.
    static constexpr uint32_t kCheatKey = 0x44;
    static constexpr uint32_t kEnterKey = 0x100;

    cMainMenuWindow(cNameId name, cSceneObject* parent);
    ~cMainMenuWindow() override;

    // The cheat field, then as a window.
    bool ProcessInput() override;
    // Asks for a first profile while none exists and writes the welcome text.
    void Update(float dt) override;
    // On entering working, asks for a first profile when there is none.
    void SetState(int32_t state) override;
    // Closes any message box and reports damaged save data once.
    void Show() override;
    void Hide() override;

    virtual void OnStart(cSceneObject* sender);
    virtual void OnOptions(cSceneObject* sender);
    virtual void OnExit(cSceneObject* sender);
    virtual void OnProfile(cSceneObject* sender);
    virtual void OnProfileCreated(cSceneObject* sender);
    virtual void OnProfileSelected(cSceneObject* sender);
    virtual void OnCheatChanged(cSceneObject* sender);

    void OpenProfilePromptIfNone();
    // The sound resource of that name becomes the window sound of the menu
    // and of both its windows.
    void SetWindowSoundName(const std::string& name);
    const std::string& GetWindowSoundName() const { return mSoundName; }

    cOptionsWindow* GetOptionsWindow() const { return mOptions; }
    cProfileWindow* GetProfileWindow() const { return mProfile; }
    cSceneObject* GetWelcome() const { return mWelcome; }
    cSceneObject* GetCheatField() const { return mCheatField; }

private:
    cSceneObject* mWelcome = nullptr;
    cOptionsWindow* mOptions = nullptr;  // a child
    cProfileWindow* mProfile = nullptr;  // a child
    cSceneObject* mCheatField = nullptr; // a child while it exists
    std::u16string mWelcomeName;
    std::string mSoundName;
};
