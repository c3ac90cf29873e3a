#include "sources/minigames/puzzle/mg_mirror.h"

#include "basic/source/random.h"
#include "sources/minigames/mini_game_registry.h"

namespace {

float Draw()
{
    return float(GameRand()) / float(kGameRandMax);
}

} // namespace

cMiniGame* CreateMgMirror(cNameId name, cSceneObject* parent)
{
    return new cMgMirror(name, parent);
}

cMgMirror::cMgMirror(cNameId name, cSceneObject* parent) : cMgPuzzle(name, parent)
{
    for (cSceneObject* piece : GetPieces()) {
        const float y = Draw() * 600.0f + 100.0f;
        const bool right = piece->GetTransform().GetWorldMatrix().GetTranslation().x > 512.0f;
        const float x = right ? Draw() * 274.0f + 700.0f : Draw() * 250.0f + 50.0f;
        PlacePiece(piece, x, y);
    }
}

void cMgMirror::OnSolved()
{
    SetEnabled(false);
    Win();
}
