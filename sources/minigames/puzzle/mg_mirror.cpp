/*
 * Gives the jigsaw its own starting layout after the base constructor has recorded the homes and
 * scattered the pieces; picking up, snapping and the solved check stay with the base class, whose
 * check calls the override here to win without another click.
 */
#include "sources/minigames/puzzle/mg_mirror.h"

#include "basic/source/random.h"
#include "sources/minigames/mini_game_registry.h"

namespace {

float Draw()
{
    return float(GameRand()) / float(kGameRandMax);
}

} // namespace

cMgMirror::cMgMirror(cNameId name, cSceneObject* parent) : cMgPuzzle(name, parent)
{
    for (cSceneObject* piece : GetPieces()) {
        const Reach reach = ClearReachOf(piece);
        const float y = SpreadAbove(Draw(), 100.0f, 700.0f, reach.lowestY);
        // The x read here is the base constructor's random one, not the home: a piece scattered to
        // 600 lands between 700 and 974 unless its reach cuts that range.
        const bool right = piece->GetTransform().GetWorldMatrix().GetTranslation().x > 512.0f;
        const float x = right ? SpreadBelow(Draw(), 700.0f, 974.0f, reach.highestX)
                              : SpreadBelow(Draw(), 50.0f, 300.0f, reach.highestX);
        PlacePiece(piece, x, y);
    }
}

void cMgMirror::OnSolved()
{
    SetEnabled(false);
    Win();
}
