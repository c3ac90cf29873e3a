#pragma once
// The sixteen minigame types by name. The type name of a minigame is also
// the name of its scene description and of its window. The game object
// owns the registry and fills it once while it is built; every start of a
// minigame looks the name up there.

#include "sources/minigames/mini_game_factory.h"

#include <array>
#include <cstddef>

// One row of the table: the type name, its interned id, the factory, and
// the mute value the minigame passes to its base.
struct cMiniGameType {
    const char* name;
    const cNameId& (*typeId)();
    MiniGameFactory factory;
    bool mute;
};

inline constexpr size_t kMiniGameTypeCount = 16;

// The sixteen rows in the order the registry is filled.
const std::array<cMiniGameType, kMiniGameTypeCount>& MiniGameTypes();

// Assigns every row's factory under its type id, in table order.
void FillMiniGameRegistry(MiniGameRegistry& registry);

// What the factory of a minigame that is not in this program yet does:
// logs the name and makes nothing.
cMiniGame* CreateUnbuiltMinigame(cNameId name, cSceneObject* parent);

// Type ids, each interned on its first call.
const cNameId& MgDragonTypeId();
const cNameId& MgStoneTypeId();
const cNameId& MgLabirintTypeId();
const cNameId& MgBasketTypeId();
const cNameId& MgStarsTypeId();
const cNameId& MgElementsTypeId();
const cNameId& MgSafeTypeId();
const cNameId& MgCracknetTypeId();
const cNameId& MgTrianglesTypeId();
const cNameId& MgFishTypeId();
const cNameId& MgSearchTypeId();
const cNameId& MgPictureTypeId();
const cNameId& MgAlchemyTypeId();
const cNameId& MgFrogsTypeId();
const cNameId& MgPuzzleTypeId();
const cNameId& MgMirrorTypeId();

// Factories: each makes its minigame as a child of the parent (which owns
// it) and gives it, or null. Each is defined beside its minigame.
cMiniGame* CreateMgDragon(cNameId name, cSceneObject* parent);
cMiniGame* CreateMgStone(cNameId name, cSceneObject* parent);
cMiniGame* CreateMgLabirint(cNameId name, cSceneObject* parent);
cMiniGame* CreateMgBasket(cNameId name, cSceneObject* parent);
cMiniGame* CreateMgStars(cNameId name, cSceneObject* parent);
cMiniGame* CreateMgElements(cNameId name, cSceneObject* parent);
cMiniGame* CreateMgSafe(cNameId name, cSceneObject* parent);
cMiniGame* CreateMgCracknet(cNameId name, cSceneObject* parent);
cMiniGame* CreateMgTriangles(cNameId name, cSceneObject* parent);
cMiniGame* CreateMgFish(cNameId name, cSceneObject* parent);
cMiniGame* CreateMgSearch(cNameId name, cSceneObject* parent);
cMiniGame* CreateMgPicture(cNameId name, cSceneObject* parent);
cMiniGame* CreateMgAlchemy(cNameId name, cSceneObject* parent);
cMiniGame* CreateMgFrogs(cNameId name, cSceneObject* parent);
cMiniGame* CreateMgPuzzle(cNameId name, cSceneObject* parent);
cMiniGame* CreateMgMirror(cNameId name, cSceneObject* parent);
