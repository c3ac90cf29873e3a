#include "sources/minigames/mini_game_registry.h"

// Not in this program yet.
cMiniGame* CreateMgStone(cNameId name, cSceneObject* parent)
{
    return CreateUnbuiltMinigame(name, parent);
}
