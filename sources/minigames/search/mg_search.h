#pragma once
// Search: a large picture dragged about behind a fixed spot in the middle
// of the screen; thirteen figures hide in it, each found by a click near
// the middle. When none is left the minigame is won.

#include "graphics/source/directx/vector.h"
#include "sources/minigames/mini_game.h"

#include <vector>

class cMgSearch : public cMiniGame {
public:
    // How far from (512, 384) a click may lie on either axis to find.
    static constexpr float kReach = 100.0f;

    cMgSearch(cNameId name, cSceneObject* parent);

    bool ProcessInput() override;
    void Update(float dt) override;

    const std::vector<cSceneObject*>& GetTargets() const { return mTargets; }

private:
    cVector3 MousePoint() const;

    cVector3 mLastMouse;
    bool mWon = false;
    std::vector<cSceneObject*> mTargets; // owned by the tree
};
