#pragma once

// Registers every resource kind the game reads: scripts, sounds, movies,
// textures, fonts, models, particle effects, scene descriptions and cursor
// files. Call it before the first resource list opens: a file whose kind is
// not registered yet is dropped from its list. Opens no window, device or
// audio output; graphics kinds the device has registered stay as they are.
void RegisterResourceKinds();
