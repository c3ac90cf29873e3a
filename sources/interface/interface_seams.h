#pragma once

// Points the locations' hooks for the in-game interface and the inventory
// panel at the real interface, and the interface's own links at the game's
// services. Once at start-up, before the first location.
void InstallGameInterfaceSeams();

// The hooks of the game object and the script functions alone (part of the above).
void InstallGameInterfaceServiceSeams();
