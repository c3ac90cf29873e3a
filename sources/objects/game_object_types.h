#pragma once
// The game's own scene-object types and their factories.

#include "basic/source/name_table.h"

class cSceneObject;

// Writes the game's factories into the scene's factory map, after the
// engine's own: "trash_manager", "billboard", "particles" (replacing the
// engine's particle object), "object" (the quad renderer, replacing the
// plain object), "linerender" and "button_ex".
void RegisterGameObjectTypes();

cSceneObject* CreateTrashManager(cNameId name, cSceneObject* parent);
cSceneObject* CreateBillboard(cNameId name, cSceneObject* parent);
cSceneObject* CreateGameParticles(cNameId name, cSceneObject* parent);
cSceneObject* CreateQuadRender(cNameId name, cSceneObject* parent);
cSceneObject* CreateLineRender(cNameId name, cSceneObject* parent);
