#pragma once
// Frogs: five frogs (three green, two red) jump away from the cursor; each
// one driven onto a free lily pad of its colour settles there for good.
// All five pads taken wins. Nothing is clicked.

#include "graphics/source/directx/vector.h"
#include "sources/minigames/mini_game.h"

#include <array>

class cMgFrogs final : public cMiniGame {
public:
    static constexpr size_t kFrogCount = 5;
    static constexpr size_t kPadCount = 5;
    // The cursor scares a frog nearer than this; a jump goes this far.
    static constexpr float kScareRadius = 120.0f;
    static constexpr float kJumpLength = 80.0f;
    static constexpr float kJumpSeconds = 0.2f;
    // Jump targets keep this far apart; a frog this near a pad settles.
    static constexpr float kFrogSpacing = 60.0f;
    static constexpr float kPadReach = 50.0f;
    static constexpr float kFrogZ = -570.0f;

    struct Frog {
        cSceneObject* object = nullptr; // owned by the tree
        cVector3 start{0.0f, 0.0f, 0.0f};
        cVector3 target{0.0f, 0.0f, 0.0f};
        float progress = -1.0f; // -1 resting, 0 to 1 jumping
        bool active = true;     // until settled on a pad
        bool green = false;
    };
    struct Pad {
        cSceneObject* object = nullptr; // owned by the tree
        bool green = false;
        bool free = true;
    };

    cMgFrogs(cNameId name, cSceneObject* parent);

    // Nothing is clicked. Taken unless working.
    bool ProcessInput() override;
    // Scare, jump, settle, the win, then the window.
    void Update(float dt) override;
    // The pond's music and the location's ambient loop.
    void Show() override;
    void Hide() override;

    // The push of the pond's edges on a point near them, a unit vector (or
    // zero well inside).
    static cVector3 WallPush(const cVector3& point);
    // The first spot on a widening spiral around the point that keeps
    // kFrogSpacing from every other frog's jump target.
    cVector3 FindFreeSpot(const cVector3& point, size_t frog) const;
    // The turn of a frog jumping along the unit direction: 0 facing up.
    static float JumpAngle(const cVector3& direction);

    const std::array<Frog, kFrogCount>& GetFrogs() const { return mFrogs; }
    const std::array<Pad, kPadCount>& GetPads() const { return mPads; }

private:
    void Scare();
    void Jump(float dt);
    void Settle();
    void SettleOn(Frog& frog, Pad& pad);

    std::array<Frog, kFrogCount> mFrogs;
    std::array<Pad, kPadCount> mPads;
    bool mWonFrogs = false;
};
