#pragma once
// The minigame registry's types: a factory makes a minigame of one type
// as a child of the parent, which owns it; null when none could be made.

#include "basic/source/name_table.h"

#include <map>

class cMiniGame;
class cSceneObject;

using MiniGameFactory = cMiniGame* (*)(cNameId name, cSceneObject* parent);
// Type id to factory; a later assignment under an id replaces the factory.
using MiniGameRegistry = std::map<cNameId, MiniGameFactory>;

// The factory of every minigame type: the minigame's constructor takes
// the same two arguments.
template <class T>
cMiniGame* CreateMiniGame(cNameId name, cSceneObject* parent)
{
    return new T(name, parent);
}
