#pragma once
// Connects the game's windows and menus (found items among them) to the
// hooks through which locations, loaders and window links reach them.
// Called once at start-up, before the first location or window is built.

void InstallGameWindowSeams();

// The main-menu link the game shows until the game services own one:
// "mainmenu" under the scene's camera, built by its loader.
void ShowMainMenu();
