#pragma once

namespace cftool {

// Registers every resource kind the game reads (scripts, sounds, movies,
// textures, fonts, models, particle effects, scene descriptions) without
// opening a window, a device or an audio output.
void RegisterContentKinds();

} // namespace cftool
