#pragma once
// The bottom panel of the in-game interface: its buttons (diary, baggage,
// goals, hint, menu, a minigame's exit and skip), which the story shows and
// hides with a fade, and what the panel holds, the inventory strip or the
// search's panel. Main thread only.

#include <array>
#include <cstdint>
#include <string>

class cGameInterface;
class cSceneObject;

class cBottomPanel {
public:
    explicit cBottomPanel(cGameInterface& owner) : mOwner(owner) {}
    cBottomPanel(const cBottomPanel&) = delete;
    cBottomPanel& operator=(const cBottomPanel&) = delete;

    // Finds the buttons in the built interface and takes their presses.
    void Attach();
    // A button by the story's name ("diary", "inventory", "map_button",
    // "map", "hint", "goals", "panel", "exit").
    void SetButtonState(const std::string& name, bool on);
    // The stored states of hint, map button, goals and diary, as a started
    // or loaded game gives them; the map stays closed.
    void ApplyStoredButtons(const std::array<uint8_t, 4>& states);
    // Shows the element with a fade in, or fades it out; it takes clicks
    // while on.
    void SetElementState(cSceneObject* element, bool on);
    void SetMinigameMode(bool on);
    void ShowInventoryStrip(bool on);
    // The search's panel takes the strip's place and closes the map, which
    // comes back as it was when the panel goes.
    void ShowIspyPanel(bool on);
    // The mouse is over a shown button.
    bool IsMouseOverButton() const;
    // The interface shows: the diary button with it.
    void OnShow();

private:
    cGameInterface& mOwner;
    cSceneObject* mDiary = nullptr;
    cSceneObject* mHint = nullptr;
    cSceneObject* mBaggage = nullptr;
    cSceneObject* mGoals = nullptr;
    cSceneObject* mMenu = nullptr;
    cSceneObject* mExit = nullptr;
};
