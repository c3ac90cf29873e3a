#include "sources/minigames/mini_game_registry.h"

// Not in this program yet.
cMiniGame* CreateMgSearch(cNameId name, cSceneObject* parent)
{
    return CreateUnbuiltMinigame(name, parent);
}
