/*
 * Finds the triangle under the mouse by geometry, turns its back by a third and counts the turns
 * per piece. ProcessInput() starts a turn: it raises the objects, plays the clip, bumps the
 * counter and starts mTurnTimer, which blocks further clicks until it ends. Update() then lowers
 * the back kept in mPendingBack and tests for the win. Object paths are composed from group and
 * piece names, and the last part of a piece's path is also its key in mCounters.
 */
#include "sources/minigames/triangles/mg_triangles.h"

#include "game_scene/source/game_scene.h"
#include "sources/minigames/mini_game_registry.h"
#include "sources/minigames/missing_part.h"
#include "sources/minigames/world_turn.h"

#include <array>
#include <cstring>
#include <string>

namespace {

const std::array<const char*, 4> kGroups = {"top", "right", "left", "mid"};
const std::array<const char*, 4> kCorners = {"t", "r", "l", "mid"};
// The counters' keys: tris_<group>_<piece> in this order.
const std::array<const char*, 4> kKeyGroups = {"top", "right", "mid", "left"};
const std::array<const char*, 4> kKeyPieces = {"mid", "l", "r", "t"};

constexpr float kThirdTurn = -2.0943952f; // clockwise
constexpr float kHalfSide = cMgTriangles::kSide / 2.0f;
// An equilateral triangle of side 170 is about 147.2 high. Its centre lies a third of that, 49.07,
// from a side and two thirds, 98.1, from a corner, so these must change along with kSide.
constexpr float kNear = 49.07f;
constexpr float kFar = 98.1f;

// Where the backs lie: the middle piece's at the top, each corner's inside
// the middle piece. A piece is its back's child "tris_<group>_<piece>".
std::string MiddleBackPath(const std::string& group)
{
    return "tris_" + group + "_mid_back";
}

// For group "top" and corner "t" this gives tris_top_mid_back\tris_top_mid\tris_top_t_back.
// Corners hang below the middle piece, which is why turning the middle's back carries the whole
// group.
std::string CornerBackPath(const std::string& group, const std::string& corner)
{
    return MiddleBackPath(group) + "\\tris_" + group + "_mid\\tris_" + group + "_" + corner + "_back";
}

std::string OnBack(const std::string& back, const std::string& group, const std::string& piece)
{
    return back + "\\tris_" + group + "_" + piece;
}

struct Point {
    float x, y;
};

} // namespace

cMgTriangles::cMgTriangles(cNameId name, cSceneObject* parent) : cMiniGame(name, parent, true)
{
    for (const char* group : kKeyGroups)
        for (const char* piece : kKeyPieces)
            mCounters[std::string("tris_") + group + "_" + piece] = 0;
    // A piece the win counts that is not there could never be turned.
    for (const char* group : kKeyGroups)
        for (const char* piece : kKeyPieces)
            FindNeededPath(*this,
                           OnBack(std::strcmp(piece, "mid") == 0 ? MiddleBackPath(group) : CornerBackPath(group, piece),
                                  group, piece));
}

bool cMgTriangles::IsPointInTriangle(const char* path, bool pointsUp) const
{
    const cSceneObject* object = FindByPath(path);
    if (!object)
        return false;
    const cVector3 at = object->GetTransform().GetWorldMatrix().GetTranslation();
    const float x = at.x, y = at.y;
    // "Up" as the pictures were drawn, rows growing downwards: in the
    // scene's y-up units the apex of such a triangle lies below.
    const std::array<Point, 3> v =
        pointsUp ? std::array<Point, 3>{{{x + kHalfSide, y + kNear}, {x, y - kFar}, {x - kHalfSide, y + kNear}}}
                 : std::array<Point, 3>{{{x, y + kFar}, {x + kHalfSide, y - kNear}, {x - kHalfSide, y - kNear}}};
    const float mx = MouseX(), my = MouseY();
    for (size_t i = 0; i < 3; ++i) {
        const Point& p = v[i];
        const Point& q = v[(i + 1) % 3];
        // This is the cross product of the edge p to q with the vector from p to the mouse. Both
        // corner lists run clockwise with y up, so a positive value means outside; reversing a
        // list would reject the inside. For a centre at (0, 0) with the apex above, a mouse at (0,
        // 100) gives 1.9 * 85 = 161.5 on the first edge and is rejected. The small tolerance keeps
        // points on an edge inside.
        if ((my - p.y) * (q.x - p.x) + (mx - p.x) * (p.y - q.y) > 0.00001f)
            return false;
    }
    return true;
}

// In the three outer groups the middle piece points the opposite way to its corners, and in the
// "mid" group both are reversed. The first match wins, so a point on a shared edge goes to the
// triangle tested earlier. A path with no object never matches.
bool cMgTriangles::FindClickedPiece(std::string& piece, std::string& back) const
{
    for (const char* g : kGroups) {
        const bool mid = std::strcmp(g, "mid") == 0;
        if (IsPointInTriangle(MiddleBackPath(g).c_str(), !mid)) {
            back = MiddleBackPath(g);
            piece = OnBack(back, g, "mid");
            return true;
        }
        for (const char* c : kCorners) {
            if (IsPointInTriangle(CornerBackPath(g, c).c_str(), mid)) {
                back = CornerBackPath(g, c);
                piece = OnBack(back, g, c);
                return true;
            }
        }
    }
    return false;
}

bool cMgTriangles::IsSolved() const
{
    for (const auto& [name, turns] : mCounters)
        if (turns != 2)
            return false;
    return true;
}

bool cMgTriangles::ProcessInput()
{
    std::string piecePath, backPath;
    if (mSolved || !IsMousePressed() || !mTurnTimer.IsFinished() || !FindClickedPiece(piecePath, backPath))
        return cWindow::ProcessInput();
    cSceneObject* piece = FindByPath(piecePath.c_str());
    cSceneObject* back = FindByPath(backPath.c_str());
    if (!piece || !back)
        return cWindow::ProcessInput();
    // A piece still in its turn clip takes no click: counting it without a
    // turn would part the counters from the picture.
    const cNameId clip(piecePath.back() == 'd' ? "rotate1" : "rotate2");
    if (piece->GetControllers().IsPlaying(clip))
        return cWindow::ProcessInput();

    const cVector3 at = piece->GetTransform().GetWorldMatrix().GetTranslation();
    piece->GetTransform().SetWorldMatrix(MatrixTranslation(at.x, at.y, -1000.0f));
    mPendingBack = back;
    // The object's own name must equal a key made in the constructor. A different spelling would
    // add an entry of its own, which IsSolved() would then demand as well. A group turn counts for
    // the middle piece alone, not for the corners it carries.
    int& turns = mCounters[piece->GetName().GetString()];
    turns = turns == 2 ? 0 : turns + 1;
    piece->PlayAnimation(clip);

    cMatrix world = back->GetTransform().GetWorldMatrix();
    const cVector3 position = world.GetTranslation();
    // The rotation is applied after the matrix, so with the translation left in, a back at (100,
    // 0) would swing round the origin to about (-50, -86.6).
    world.SetTranslation({0.0f, 0.0f, 0.0f});
    RotateWorldZ(world, kThirdTurn);
    world.SetTranslation({position.x, position.y, -850.0f});
    back->GetTransform().SetWorldMatrix(world);
    mTurnTimer.Start(kTurnMs, false, false);
    return cWindow::ProcessInput();
}

void cMgTriangles::Update(float dt)
{
    // Waiting for the timer keeps the back at -850 during the turn and delays the win until the
    // last turn has been seen. Clearing mPendingBack makes the move to -800 happen once per turn.
    if (mTurnTimer.IsFinished() && !mSolved) {
        if (mPendingBack) {
            cMatrix world = mPendingBack->GetTransform().GetWorldMatrix();
            const cVector3 position = world.GetTranslation();
            world.SetTranslation({position.x, position.y, -800.0f});
            mPendingBack->GetTransform().SetWorldMatrix(world);
            mPendingBack = nullptr;
        }
        if (IsSolved()) {
            mSolved = true;
            Win();
        }
    }
    cWindow::Update(dt);
}
