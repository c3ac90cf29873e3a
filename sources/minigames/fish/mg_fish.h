#pragma once
// Fishing: a hook hangs on a rope whose top follows the mouse with a delay
// and swings under gravity. Pulling the hook upward through the ring wins;
// the ring then rides on the hook.

#include "sources/minigames/fish/rope.h"
#include "sources/minigames/mini_game.h"

#include <vector>

class cLineRender;

class cMgFish final : public cMiniGame {
public:
    static constexpr size_t kPointCount = 15;
    // The rope's top hangs this far above the anchor.
    static constexpr float kTopHeight = 650.0f;
    // The ring's centre and how near the hook must pass it.
    static constexpr float kRingX = 437.0f;
    static constexpr float kRingY = 253.0f;
    static constexpr float kRingReach = 25.0f;

    cMgFish(cNameId name, cSceneObject* parent);

    // The mouse point, kept within the box the rope's top may reach, is
    // where the top heads. The first one the rope hangs from at once: the
    // point at construction may be no pointer's yet. Taken unless working.
    bool ProcessInput() override;
    // The rope, the hook and the catch, then the window; all frozen while
    // a message box shows.
    void Update(float dt) override;

    // The hook's turn for a rope end heading along the unit vector (ux, uy):
    // 0 hanging straight down, positive turning the hook to the right.
    static float HookAngle(float ux, float uy);

    bool IsCaught() const { return mCaught; }
    // The pointer has moved the rope's target since its first input step.
    bool HasPlayerMoved() const { return mPlayerMoved; }
    float GetTargetX() const { return mTargetX; }
    float GetTargetY() const { return mTargetY; }
    float GetAnchorX() const { return mAnchorX; }
    float GetAnchorY() const { return mAnchorY; }
    const std::vector<RopePoint>& GetPoints() const { return mPoints; }

private:
    void MoveAnchor(float dt);
    // The whole rope moved so that it hangs from the target.
    void HangFromTarget();
    void PlaceHook();

    cLineRender* mLines = nullptr; // owned by the tree
    std::vector<RopePoint> mPoints;
    std::vector<RopeSpring> mSprings;
    cSceneObject* mHook = nullptr; // owned by the tree
    cSceneObject* mRing = nullptr; // owned by the tree
    bool mCaught = false;
    bool mTargetSeen = false;
    bool mPlayerMoved = false;
    float mTargetX = 0.0f;
    float mTargetY = 0.0f;
    float mAnchorX = 0.0f;
    float mAnchorY = 0.0f;
    float mRopeZ = 0.0f;
};
