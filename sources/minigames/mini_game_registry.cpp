#include "sources/minigames/mini_game_registry.h"

#include "basic/source/win32/log.h"

// Interned on the first call.
#define CF_MINIGAME_TYPE_ID(function, text)                                                                            \
    const cNameId& function()                                                                                          \
    {                                                                                                                  \
        static const cNameId id(text);                                                                                 \
        return id;                                                                                                     \
    }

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
    static const std::array<cMiniGameType, kMiniGameTypeCount> types{{
        {"mg_dragon", &MgDragonTypeId, &CreateMgDragon, true},
        {"mg_stone", &MgStoneTypeId, &CreateMgStone, true},
        {"mg_labirint", &MgLabirintTypeId, &CreateMgLabirint, true},
        {"mg_basket", &MgBasketTypeId, &CreateMgBasket, false},
        {"mg_stars", &MgStarsTypeId, &CreateMgStars, true},
        {"mg_elements", &MgElementsTypeId, &CreateMgElements, true},
        {"mg_safe", &MgSafeTypeId, &CreateMgSafe, true},
        {"mg_cracknet", &MgCracknetTypeId, &CreateMgCracknet, false},
        {"mg_triangles", &MgTrianglesTypeId, &CreateMgTriangles, true},
        {"mg_fish", &MgFishTypeId, &CreateMgFish, false},
        {"mg_search", &MgSearchTypeId, &CreateMgSearch, false},
        {"mg_picture", &MgPictureTypeId, &CreateMgPicture, false},
        {"mg_alchemy", &MgAlchemyTypeId, &CreateMgAlchemy, true},
        {"mg_frogs", &MgFrogsTypeId, &CreateMgFrogs, true},
        {"mg_puzzle", &MgPuzzleTypeId, &CreateMgPuzzle, false},
        {"mg_mirror", &MgMirrorTypeId, &CreateMgMirror, false},
    }};
    return types;
}

void FillMiniGameRegistry(MiniGameRegistry& registry)
{
    for (const cMiniGameType& type : MiniGameTypes())
        registry[type.typeId()] = type.factory;
}

cMiniGame* CreateUnbuiltMinigame(cNameId name, cSceneObject*)
{
    CF_LOG_INFO("the minigame '%s' is not built yet\n", name.GetString().c_str());
    return nullptr;
}
