#pragma once
// The hint button of the in-game interface: its charge, which fills while
// the player can act, and a hint's use, which looks in turn to the open
// minigame, the search, the game and then the map's next unvisited icon,
// whose highlight shows a moment after the map opens. Main thread only.

class cGameInterface;
class cSceneObject;

// Seconds for a hint charge from 0 to 1; the difficulty choice sets it.
extern float gHintRechargeTime;

class cHintButton {
public:
    explicit cHintButton(cGameInterface& owner) : mOwner(owner) {}
    cHintButton(const cHintButton&) = delete;
    cHintButton& operator=(const cHintButton&) = delete;

    // Finds the button in the built interface.
    void Attach();
    // The fill clip stands at the store's charge.
    void ShowCharge();
    // Fills the charge; false while the player can neither act in the
    // location nor in a minigame, when nothing that waits on the player
    // runs.
    bool UpdateCharge(float dt);
    // The player's press: a full charge gives a hint.
    void OnClick();
    void Use();
    void UpdateHighlight(float dt);
    // The fill's particles stop.
    void StopFill();

    float GetHighlightTime() const { return mHighlightTime; }
    // The hint effect shows once this has run past one second.
    void SetHighlightTime(float seconds) { mHighlightTime = seconds; }

private:
    cGameInterface& mOwner;
    cSceneObject* mHint = nullptr;
    float mHighlightTime = -1.0f;
};
