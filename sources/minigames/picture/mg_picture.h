#pragma once
// Painting by numbers: thirty regions start invisible; the player picks one
// of five paint pots and clicks regions, which fade to the pot's
// see-through colour. When every region holds the colour of the solution
// the finished picture fades in over them and the minigame is won.
//
// What has been painted is kept for the whole run: opening the minigame
// again shows the regions invisible, but the painted table stays, and
// regions whose solution is the first colour count as painted from the
// start (all but region 0).

#include "basic/source/color.h"
#include "basic/source/timer.h"
#include "sources/minigames/mini_game.h"

#include <array>
#include <list>

class cMgPicture final : public cMiniGame {
public:
    static constexpr int kRegionCount = 30;
    static constexpr int kPotCount = 5;
    // How long a region takes to reach its new colour.
    static constexpr int kColourFadeMs = 200;

    cMgPicture(cNameId name, cSceneObject* parent);
    ~cMgPicture() override;

    // Fresh presses paint, test the win and choose pots. Taken unless
    // working.
    bool ProcessInput() override;
    // The colour fades, then the window.
    void Update(float dt) override;

    // From the region's present colour to the given one; a fade already
    // running on the region is dropped.
    void AddColourFade(cSceneObject* region, const cColor& colour);

    // The pots' colours, index 0 for "color1".
    static const std::array<cColor, kPotCount>& PaintColours();
    static const std::array<int, kRegionCount>& Solution();
    // What each region was last painted with, over the whole run.
    static std::array<int, kRegionCount>& PaintedTable();
    // The table as the program starts (tests put it back).
    static void ResetPaintedTable();

    int GetSelectedColour() const { return mSelected; }
    bool IsSolved() const { return mSolved; }
    size_t GetFadeCount() const { return mFades.size(); }
    cSceneObject* GetRegion(int index) const { return mRegions[size_t(index)]; }
    cSceneObject* GetPot(int index) const { return mPots[size_t(index)]; }

private:
    struct ColourFade {
        cSceneObject* object = nullptr; // a region, owned by the tree
        cTimer timer;
        cColor target;
        cColor start;
    };

    void Paint();
    void TestWin();
    void ChoosePot();

    std::array<cSceneObject*, kRegionCount> mRegions{}; // all owned by the tree
    std::array<cSceneObject*, kPotCount> mPots{};
    cSceneObject* mFinalPicture = nullptr;
    std::list<ColourFade> mFades;
    int mSelected = -1;
    bool mSolved = false;
};
