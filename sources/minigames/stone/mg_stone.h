#pragma once
// Tracing a glowing path: a click on the start stone begins a trail that
// follows the cursor along the track of a 1024 x 768 mask picture. Leaving
// the track or touching the trail already drawn wipes it out; reaching a
// goal cell wins. Spinning quads stream along the trail. Parts the
// description lacks are reported once and left out.

#include "basic/source/timer.h"
#include "graphics/source/directx/vector.h"
#include "sources/minigames/mini_game.h"

#include <cstdint>
#include <vector>

class cQuadRender;

class cMgStone final : public cMiniGame {
public:
    static constexpr int kMaskWidth = 1024;
    static constexpr int kMaskHeight = 768;
    // New trail points come at least this far apart; nearer old points
    // cross the trail.
    static constexpr float kPointSpacing = 7.0f;

    cMgStone(cNameId name, cSceneObject* parent);
    ~cMgStone() override;

    // The start click, the cursor and the track. Taken unless working.
    bool ProcessInput() override;
    // The window, then the trail.
    void Update(float dt) override;
    // Wipes the trail out.
    void StopDrawing();

    // The cell of the four bytes of a mask pixel: 0 off the track, 1 the
    // track, 2 or 3 a goal.
    static uint8_t CellOfPixel(const uint8_t* bgra);
    // The mask cell at column c, row r (rows up like the scene's y); 0
    // outside.
    uint8_t Cell(int c, int r) const;

    bool IsDrawing() const { return mDrawing; }
    bool IsSolved() const { return mSolved; }
    const std::vector<cVector3>& GetTrail() const { return mTrail; }
    cQuadRender* GetTrailQuads() const { return mTrailQuads; }

private:
    void StartDrawing();
    // The cells from the cursor's point of the last frame to this one.
    void FollowTrack(const cVector3& from);
    void AddTrailQuad(const cVector3& at, float rotation, float size, int periodMs);

    std::vector<uint8_t> mMask;         // kMaskWidth x kMaskHeight, empty without a picture
    cSceneObject* mStart = nullptr;     // owned by the tree
    cQuadRender* mTrailQuads = nullptr; // a child of this window
    std::vector<cVector3> mTrail;
    std::vector<cTimer> mQuadTimers;
    bool mDrawing = false;
    cVector3 mMouse;
    bool mSolved = false;
};
