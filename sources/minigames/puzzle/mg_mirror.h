#pragma once
// The mirror jigsaw: the pieces lie in a column on either side of the
// frame, and solving it wins at once.

#include "sources/minigames/puzzle/mg_puzzle.h"

class cMgMirror final : public cMgPuzzle {
public:
    cMgMirror(cNameId name, cSceneObject* parent);

    void OnSolved() override;
};
