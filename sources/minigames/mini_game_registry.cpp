/*
 * Ties each minigame's name to its interned id, its factory and its mute value in one table, and
 * copies the factories from it into a registry. FillMiniGameRegistry walks the rows, asks each for
 * its id and stores the factory under it; from then on a lookup by id is enough to make a
 * minigame. The table and the ids are function statics, built on first use and kept until the
 * program ends, so no set-up call has to come before them.
 */
#include "sources/minigames/mini_game_registry.h"

#include "basic/source/win32/log.h"
#include "sources/minigames/alchemy/mg_alchemy.h"
#include "sources/minigames/basket/mg_basket.h"
#include "sources/minigames/cracknet/mg_cracknet.h"
#include "sources/minigames/dragon/mg_dragon.h"
#include "sources/minigames/elements/mg_elements.h"
#include "sources/minigames/fish/mg_fish.h"
#include "sources/minigames/frogs/mg_frogs.h"
#include "sources/minigames/labirint/mg_labirint.h"
#include "sources/minigames/picture/mg_picture.h"
#include "sources/minigames/puzzle/mg_mirror.h"
#include "sources/minigames/puzzle/mg_puzzle.h"
#include "sources/minigames/safe/mg_safe.h"
#include "sources/minigames/search/mg_search.h"
#include "sources/minigames/stars/mg_stars.h"
#include "sources/minigames/stone/mg_stone.h"
#include "sources/minigames/triangles/mg_triangles.h"

// Interned on the first call.
#define CF_MINIGAME_TYPE_ID(function, text)                                                                            \
    const cNameId& function()                                                                                          \
    {                                                                                                                  \
        static const cNameId id(text);                                                                                 \
        return id;                                                                                                     \
    }

// Each line defines one function with its own static id, so an id is interned when something first
// asks for it, not during static initialisation. The text must match the name in the table row
// that uses the function, or that row would register its factory under a different name than it
// shows.
CF_MINIGAME_TYPE_ID(MgDragonTypeId, "mg_dragon")
CF_MINIGAME_TYPE_ID(MgStoneTypeId, "mg_stone")
CF_MINIGAME_TYPE_ID(MgLabirintTypeId, "mg_labirint")
CF_MINIGAME_TYPE_ID(MgBasketTypeId, "mg_basket")
CF_MINIGAME_TYPE_ID(MgStarsTypeId, "mg_stars")
CF_MINIGAME_TYPE_ID(MgElementsTypeId, "mg_elements")
CF_MINIGAME_TYPE_ID(MgSafeTypeId, "mg_safe")
CF_MINIGAME_TYPE_ID(MgCracknetTypeId, "mg_cracknet")
CF_MINIGAME_TYPE_ID(MgTrianglesTypeId, "mg_triangles")
CF_MINIGAME_TYPE_ID(MgFishTypeId, "mg_fish")
CF_MINIGAME_TYPE_ID(MgSearchTypeId, "mg_search")
CF_MINIGAME_TYPE_ID(MgPictureTypeId, "mg_picture")
CF_MINIGAME_TYPE_ID(MgAlchemyTypeId, "mg_alchemy")
CF_MINIGAME_TYPE_ID(MgFrogsTypeId, "mg_frogs")
CF_MINIGAME_TYPE_ID(MgPuzzleTypeId, "mg_puzzle")
CF_MINIGAME_TYPE_ID(MgMirrorTypeId, "mg_mirror")

#undef CF_MINIGAME_TYPE_ID

const std::array<cMiniGameType, kMiniGameTypeCount>& MiniGameTypes()
{
    // A row holds the id function, not the id, so building the table interns nothing. The row
    // count and kMiniGameTypeCount change together: a seventeenth row would not compile, while a
    // missing one would leave a last row of null pointers for the fill to call. The mute value is
    // not handed to the factory; the minigame's constructor passes its own to the base, as
    // cMgPicture does with false, so the two have to be kept equal by hand.
    static const std::array<cMiniGameType, kMiniGameTypeCount> types{{
        {"mg_dragon", &MgDragonTypeId, &CreateMiniGame<cMgDragon>, true},
        {"mg_stone", &MgStoneTypeId, &CreateMiniGame<cMgStone>, true},
        {"mg_labirint", &MgLabirintTypeId, &CreateMiniGame<cMgLabirint>, true},
        {"mg_basket", &MgBasketTypeId, &CreateMiniGame<cMgBasket>, false},
        {"mg_stars", &MgStarsTypeId, &CreateMiniGame<cMgStars>, true},
        {"mg_elements", &MgElementsTypeId, &CreateMiniGame<cMgElements>, true},
        {"mg_safe", &MgSafeTypeId, &CreateMiniGame<cMgSafe>, true},
        {"mg_cracknet", &MgCracknetTypeId, &CreateMiniGame<cMgCracknet>, false},
        {"mg_triangles", &MgTrianglesTypeId, &CreateMiniGame<cMgTriangles>, true},
        {"mg_fish", &MgFishTypeId, &CreateMiniGame<cMgFish>, false},
        {"mg_search", &MgSearchTypeId, &CreateMiniGame<cMgSearch>, false},
        {"mg_picture", &MgPictureTypeId, &CreateMiniGame<cMgPicture>, false},
        {"mg_alchemy", &MgAlchemyTypeId, &CreateMiniGame<cMgAlchemy>, true},
        {"mg_frogs", &MgFrogsTypeId, &CreateMiniGame<cMgFrogs>, true},
        {"mg_puzzle", &MgPuzzleTypeId, &CreateMiniGame<cMgPuzzle>, false},
        {"mg_mirror", &MgMirrorTypeId, &CreateMiniGame<cMgMirror>, false},
    }};
    return types;
}

void FillMiniGameRegistry(MiniGameRegistry& registry)
{
    // Calling typeId() is what interns the name. Filling a second time stores the same factories
    // again, and entries under other ids stay as they are.
    for (const cMiniGameType& type : MiniGameTypes())
        registry[type.typeId()] = type.factory;
}

// Has the signature of MiniGameFactory, so it can stand in a registry entry; OpenMinigame takes
// its null as nothing opened.
cMiniGame* CreateUnbuiltMinigame(cNameId name, cSceneObject*)
{
    CF_LOG_INFO("the minigame '%s' is not built yet\n", name.GetString().c_str());
    return nullptr;
}
