#pragma once
// Reference-counted SDL subsystems shared by the platform layers.
#include <cstdint>
#include <string>

namespace platform {

// SDL_InitSubSystem; on failure the reason goes to `error`.
bool InitSdlSubsystems(uint32_t sdlInitFlags, std::string* error);
// SDL_QuitSubSystem; when no subsystem is left, SDL's own process-wide
// state (its D-Bus connection among it) is released too.
void QuitSdlSubsystems(uint32_t sdlInitFlags);
// Keeps the GL driver loaded once a context made it load: its allocations
// live to the end of the process and are named after it in leak reports
// only while it is still mapped.
void PinLoadedGlDriver();

} // namespace platform
