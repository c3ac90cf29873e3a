#pragma once
// The jigsaw: numbered pieces start scattered; a click picks up the one
// drawn on top under the pointer (it rides on the cursor as the
// interface's cursor picture), the next click drops it on top of the
// others. Dropped near its home it snaps there, is locked and goes behind
// the loose pieces, which are drawn a shade darker. When every
// piece lies at home the picture glows and the puzzle is solved; what
// follows is OnSolved's: this jigsaw fades in the finished fresco and wins
// on one more click.

#include "sources/minigames/mini_game.h"

#include <vector>

class cMgPuzzle : public cMiniGame {
public:
    // A drop nearer than this on both axes snaps home; solved is every
    // piece within kSolvedReach of home.
    static constexpr float kSnapReach = 10.0f;
    static constexpr float kSolvedReach = 5.0f;
    // The depth between two pieces of the stack, and the brightness of a
    // loose piece (a placed one is drawn as it is).
    static constexpr float kLayerStep = 0.1f;
    static constexpr float kLooseShade = 0.8f;
    // Where the cursor picture sits from the mouse when nothing is held.
    static constexpr float kCursorOffsetX = 50.0f;
    static constexpr float kCursorOffsetY = -50.0f;

    struct Home {
        float x = 0.0f;
        float y = 0.0f;
    };

    cMgPuzzle(cNameId name, cSceneObject* parent);
    ~cMgPuzzle() override;

    // Picks up and drops pieces; once solved the glow runs and a click
    // wins. Taken unless working.
    bool ProcessInput() override;
    // The room's music and ambient loop.
    void Show() override;
    // A held piece goes back to the board and leaves the cursor.
    void Hide() override;

    // After a drop: solved when every piece lies within kSolvedReach of its
    // home; then "glow_appear" and OnSolved.
    bool CheckSolved();
    // What the solved jigsaw does.
    virtual void OnSolved();

    // Solved by the pieces (the minigame then counts as won), or won by
    // skip or the interface.
    bool IsSolved() const { return IsWon(); }
    const std::vector<cSceneObject*>& GetPieces() const { return mPieces; }
    const std::vector<Home>& GetHomes() const { return mHomes; }
    int GetHeldPiece() const { return mHeld; }
    // Piece indices from the rearmost drawn to the topmost.
    const std::vector<int>& GetDrawOrder() const { return mOrder; }

protected:
    // Moves a piece's world position to (x, y), its z kept.
    static void PlacePiece(cSceneObject* piece, float x, float y);

    // How low and how far right a piece's centre may lie for the whole
    // piece to stay clear of the in-game interface's bottom bar and of the
    // skip frame, where the player can see and take it. Unbounded without
    // an interface (the developer start).
    struct Reach {
        float lowestY;
        float highestX;
    };
    Reach ClearReachOf(cSceneObject* piece) const;
    // A draw r (0 to 1) spread over lo..hi, the range first cut to start at
    // lowest (or to end at highest); a range cut away entirely leaves its
    // bound.
    static float SpreadAbove(float r, float lo, float hi, float lowest);
    static float SpreadBelow(float r, float lo, float hi, float highest);

private:
    void PickUp();
    void Drop();
    // Without an interface the held piece is drawn where the pointer
    // carries it.
    void FollowPointer();
    // The piece goes to the top of the stack (or its bottom), and every
    // piece's depth follows the stack, one kLayerStep apart.
    void Restack(int piece, bool top);
    // The held piece shows again and the cursor forgets its picture.
    void ReleaseHeldPiece();

    std::vector<cSceneObject*> mPieces; // owned by the tree
    std::vector<Home> mHomes;
    std::vector<int> mOrder;
    float mBackZ = 0.0f; // the rearmost piece's world z
    int mHeld = -1;
    float mGrabX = 0.0f;
    float mGrabY = 0.0f;
};
