#pragma once
// A safe dial with an oscillograph: the player turns the dial by dragging
// around it and it snaps to steps of 10 degrees. The graph bar grows and
// turns from yellow to red the nearer the dial is to the current target;
// resting on the target for a second lights one more lamp and the next
// target follows. Three targets win. A description that lacks one of the
// four parts shows a message and leaves the dial dead: it neither turns
// nor wins.

#include "sources/minigames/mini_game.h"

#include <deque>

class cMgSafe final : public cMiniGame {
public:
    // How long the dial must rest on a target.
    static constexpr float kHoldSeconds = 1.0f;
    // The distance from the target at and beyond which the graph is lowest.
    static constexpr float kGraphReach = 60.0f;
    // The distance when no target is left.
    static constexpr int kNoTarget = 1000;

    cMgSafe(cNameId name, cSceneObject* parent);
    ~cMgSafe() override;

    // The drag turns the dial. Taken unless working.
    bool ProcessInput() override;
    // The microphone, the hold on the target, the graph and the dial.
    void Update(float dt) override;

    // The dial angle as the dial shows it: whole steps of 10 degrees.
    static int Snapped(float angle);
    // Brings any angle into 0 to 360.
    static float WrapAngle(float angle);

    float GetAngle() const { return mAngle; }
    void SetAngle(float angle) { mAngle = WrapAngle(angle); }
    const std::deque<int>& GetTargets() const { return mTargets; }
    float GetLightTimer() const { return mLightTimer; }
    bool IsComplete() const { return mComplete; }
    bool IsOpened() const { return mOpened; }

private:
    void Drag();
    void StepTarget(int distance, float dt);
    void ShowGraph(int distance);
    void TurnDial(int snapped);

    cSceneObject* mSwitcher = nullptr; // all four owned by the tree
    cSceneObject* mSwitcherShadow = nullptr;
    cSceneObject* mMicrophone = nullptr;
    cSceneObject* mGraph = nullptr;
    cVector3 mLastMouse;
    float mAngle = 0.0f;
    std::deque<int> mTargets;
    bool mOpened = false;
    float mLightTimer = -1.0f;
    // Every part was found.
    bool mComplete = false;
};
