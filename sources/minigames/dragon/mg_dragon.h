#pragma once
// Dragon lines: six lines flow from their sources, each drawn by an effect
// that travels its own path. Their colours start shuffled; clicking two
// sources one after the other swaps the colours of their lines and draws
// both again. Every line in its own colour and drawn to its end wins.

#include "basic/source/color.h"
#include "basic/source/timer.h"
#include "sources/minigames/dragon/mg_dragon_line.h"
#include "sources/minigames/mini_game.h"

#include <array>
#include <cstdint>
#include <memory>

class cMgDragon final : public cMiniGame {
public:
    static constexpr int kLineCount = 6;
    static constexpr int kShuffleSwaps = 100;
    static constexpr int kPulsesPerBeat = 20;

    // The lines' own colours, ARGB, line 1 first.
    static const std::array<uint32_t, kLineCount>& OwnColors();

    cMgDragon(cNameId name, cSceneObject* parent);
    ~cMgDragon() override;

    // Source clicks on the release of the left button. Taken unless
    // working.
    bool ProcessInput() override;
    // Pulses, the six lines, the win.
    void Update(float dt) override;

    // Swaps the colours of the two lines (indices from 0) and draws both
    // again, a first.
    void SwapLines(int a, int b);

    int GetSelected() const { return mSelected; }
    cMgDragonLine& GetLine(int index) const { return *mLines[size_t(index)]; }
    cSceneObject* GetSource(int index) const { return mSources[size_t(index)]; }

private:
    void Shuffle();
    void ClickSources();
    // The selected source takes its line's colour, so the player sees which
    // stone the next click pairs with; unselected, its own colour is back.
    void Select(int index);
    void PulseQuads();

    cTimer mPulseTimer;
    std::array<std::unique_ptr<cMgDragonLine>, kLineCount> mLines;
    int mSelected = -1;
    cColor mSelectedColor;                            // the selected source's own colour
    std::array<cSceneObject*, kLineCount> mSources{}; // owned by the tree
    bool mSolved = false;
};
