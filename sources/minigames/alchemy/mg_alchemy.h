#pragma once
// Alchemy: a book shows one recipe page at a time; a clicked ingredient
// sends a glittering effect along a wobbling curve into the smoke over the
// cauldron. On arrival a right ingredient bursts the "right" effect and
// turns the page, a wrong one bursts the "wrong" effect. After the fifth
// page the minigame is won.

#include "basic/source/timer.h"
#include "sources/minigames/alpha_fader.h"
#include "sources/minigames/flying_arc.h"
#include "sources/minigames/mini_game.h"

#include <vector>

class cMgAlchemy final : public cMiniGame {
public:
    // The last recipe page; a step above it matches no ingredient.
    static constexpr int kLastStep = 5;
    // The flight runs at this share of the frame time (2.5 seconds).
    static constexpr float kFlightSpeed = 0.4f;

    cMgAlchemy(cNameId name, cSceneObject* parent);
    ~cMgAlchemy() override;

    // In every window state: sends an ingredient on a fresh release, takes
    // arrivals, turns pages. Taken unless working.
    bool ProcessInput() override;
    // The flight and the page fades, then the window.
    void Update(float dt) override;

    // The ingredient number is right at the step of the book.
    static bool IsRight(int step, int ingredient);

    int GetStep() const { return mStep; }
    int GetChosen() const { return mChosen; }
    const FlyingArc& GetFlight() const { return mFlight; }
    bool IsPageWaiting() const { return mPageWait; }
    const std::vector<cSceneObject*>& GetIngredients() const { return mIngredients; }
    const std::vector<cSceneObject*>& GetPages() const { return mPages; }

private:
    void SendIngredients();
    void TakeArrival();
    void TurnPages();
    // The page of that number (from 1), or null.
    cSceneObject* Page(int number) const;

    cSceneObject* mSmoke = nullptr; // all five owned by the tree
    cSceneObject* mShining = nullptr;
    cSceneObject* mSelect = nullptr;
    cSceneObject* mBoomWrong = nullptr;
    cSceneObject* mBoomTrue = nullptr;
    FlyingArc mFlight;
    std::vector<cSceneObject*> mIngredients;
    std::vector<cSceneObject*> mPages;
    int mStep = 1;
    int mChosen = 0;
    AlphaFader mPageOut;
    AlphaFader mPageIn;
    cTimer mPageTimer;
    bool mPageWait = false;
};
