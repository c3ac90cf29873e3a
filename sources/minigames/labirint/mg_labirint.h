#pragma once
// Labyrinth: a figure walks toward the cursor and slides along the walls,
// which it feels by probing the walk mask in a fan ahead of it. Standing
// on a goal cell wins.

#include "sources/minigames/labirint/maze_walker.h"
#include "sources/minigames/mini_game.h"

#include <cstdint>
#include <vector>

class cMaskPicture;

class cMgLabirint final : public cMiniGame {
public:
    enum Cell : uint8_t { kFree = 0, kGoal = 1, kWall = 2 };
    static constexpr int32_t kMaskSize = 1024;
    // How far ahead the probes feel, and how many fan out over 180 degrees.
    static constexpr float kProbeReach = 15.0f;
    static constexpr int32_t kProbeHalfCount = 16;
    // The longest time walked in one stride, four units at the walker's speed:
    // a frame at 30 per second or more is walked whole.
    static constexpr float kLongestStepSeconds = 1.0f / 30.0f;

    cMgLabirint(cNameId name, cSceneObject* parent);

    // Keeps the mouse point. Taken unless working.
    bool ProcessInput() override;
    // The walk in strides of at most kLongestStepSeconds, then the window.
    void Update(float dt) override;

    // The walk mask from a picture (grid row 0 at the bottom): per pixel
    // the lowest bits of its first and third bytes added. Cells the
    // picture lacks stay free.
    void ReadMask(const cMaskPicture& picture);
    // Outside the mask is wall, so a probe off the edge stops the figure.
    Cell At(int32_t column, int32_t row) const;

    const MazeWalker& GetWalker() const { return mWalker; }
    bool IsWalking() const { return mWalking; }

private:
    // One stride of dt seconds: steering, the goal, the walk clip, the step.
    void Walk(float dt);

    MazeWalker mWalker;
    cVector3 mMouse{0.0f, 0.0f, 0.0f};
    bool mWonMaze = false;
    bool mWalking = false;
    std::vector<uint8_t> mMask; // row-major, kMaskSize x kMaskSize
};
