#pragma once
// Three constellations, one after the other: each comes up as a cloud of
// stars that turns with the cursor's distance from a hidden point, lines
// up into its figure when the cursor finds the point, swells and fades.
// Nothing is clicked. The third figure's end wins.

#include "sources/minigames/mini_game.h"
#include "sources/minigames/stars/mg_constellation.h"

#include <array>
#include <memory>

class cMgStars final : public cMiniGame {
public:
    static constexpr size_t kFigureCount = 3;

    cMgStars(cNameId name, cSceneObject* parent);
    ~cMgStars() override;

    // The current figure follows the cursor while it appears or is active.
    // Taken unless working.
    bool ProcessInput() override;
    // The background sound, the current figure, the next one.
    void Update(float dt) override;
    // Stops the background sound.
    void Hide() override;

    size_t GetCurrentIndex() const { return mCurrent; }
    cMgConstellation& GetFigure(size_t index) const { return *mFigures[index]; }

private:
    std::array<std::unique_ptr<cMgConstellation>, kFigureCount> mFigures;
    size_t mCurrent = 0;
    cSceneObject* mBoom = nullptr; // both owned by the tree
    cSceneObject* mThroughSpace = nullptr;
    bool mSoundStarted = false;
};
