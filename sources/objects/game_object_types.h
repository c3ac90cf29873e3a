#pragma once
// The game's own scene-object types in the scene's factory map.

// Writes the game's factories into the scene's factory map, after the
// engine's own: "trash_manager", "billboard", "particles" (replacing the
// engine's particle object), "object" (the quad renderer, replacing the
// plain object), "linerender", "button_ex" and the inventory's slot. Each is
// the scene's CreateSceneObject over the game's class.
void RegisterGameObjectTypes();
