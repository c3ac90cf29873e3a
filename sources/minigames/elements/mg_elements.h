#pragma once
// Elements: eighteen elements, five known at the start, sit on a ring. Two
// clicked ring elements fly to the centre; a pair that makes an element not
// yet known brings it out of the centre onto the ring, flashes the centre
// and takes one of thirteen balls away; any other pair simply returns.
// While nothing is selected the interface line hints at the first pair
// that can still be made. All eighteen settled on the ring win.

#include "sources/minigames/elements/element_mover.h"
#include "sources/minigames/mini_game.h"

#include <array>
#include <vector>

class cMgElements final : public cMiniGame {
public:
    static constexpr int kElements = 18;
    static constexpr int kRules = 13;
    static constexpr int kBalls = 13;
    // The start text stays this long, or until the first pick, before the
    // hints take its line.
    static constexpr float kStartTextSeconds = 8.0f;

    struct Rule {
        int first, second, result;
    };
    static const std::array<Rule, kRules>& Rules();
    static const std::array<int, 5>& StartRing();

    cMgElements(cNameId name, cSceneObject* parent);
    ~cMgElements() override;

    // Enter hides the balls; the hint while nothing is selected; clicks
    // select; two arrived at the centre are combined. Taken unless working.
    bool ProcessInput() override;
    // The win test, the moves, then the window.
    void Update(float dt) override;
    // Every ring element towards its even place on the path.
    void RelayoutRing();

    const std::vector<int>& GetRing() const { return mRing; }
    const std::vector<int>& GetSelection() const { return mSelection; }
    const ElementSlot& GetSlot(int element) const { return mSlots[size_t(element)]; }
    // Balls not yet taken.
    int GetBallsLeft() const;
    bool IsOnRing(int element) const;

private:
    void ShowHint();
    bool mPicked = false;
    void SelectClicked();
    void Combine();
    void TakeBall();

    cVector3 mCentre;
    std::array<ElementSlot, kElements> mSlots;
    std::vector<int> mRing;
    std::vector<int> mSelection;
    std::array<cSceneObject*, kBalls> mBalls{};      // owned by the tree; null once taken
    std::array<cSceneObject*, kBalls> mBallSmokes{}; // the same
    cSceneObject* mFlash = nullptr;
    cSceneObject* mBallFlash = nullptr;
    bool mWon = false;
};
