#pragma once
// Triangles: sixteen triangular pieces in four large triangles (top, right,
// left, mid), each a middle piece and three corners. A click on a middle
// piece turns its whole group a third of a turn; a click on a corner turns
// that piece alone. Solved when every piece has been turned two steps on
// (modulo three) from where the description puts it.

#include "basic/source/timer.h"
#include "sources/minigames/mini_game.h"

#include <map>
#include <string>

class cMgTriangles final : public cMiniGame {
public:
    // Side of the equilateral triangle of a piece, and how long a turn
    // takes.
    static constexpr float kSide = 170.0f;
    static constexpr int kTurnMs = 1000;

    cMgTriangles(cNameId name, cSceneObject* parent);

    // A fresh click on a piece turns it (or its group). Taken unless
    // working.
    bool ProcessInput() override;
    // The turned back drops behind once the turn is over; then the win
    // test; then the window.
    void Update(float dt) override;

    // The mouse point inside the triangle of the object at the path.
    bool IsPointInTriangle(const char* path, bool pointsUp) const;
    // The piece and back paths of the clicked triangle, or false.
    bool FindClickedPiece(std::string& piece, std::string& back) const;
    bool IsSolved() const;

    bool IsSolvedFlag() const { return mSolved; }
    bool IsTurning() const { return !mTurnTimer.IsFinished(); }
    const std::map<std::string, int>& GetCounters() const { return mCounters; }

private:
    cTimer mTurnTimer;
    bool mSolved = false;
    cSceneObject* mPendingBack = nullptr; // owned by the tree
    std::map<std::string, int> mCounters;
};
