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
