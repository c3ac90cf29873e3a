#pragma once
// Points the dialogue hooks of the script functions, the game and the
// in-game interface at the one dialogue player, and lets the game build
// it. Once at start-up, before the game object.

void InstallDialogueSeams();
