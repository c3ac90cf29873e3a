#include "platform/window/sdl_lifetime.h"

#include <SDL.h>
#include <dlfcn.h>

#include <mutex>

#include "platform/shell/termination.h"
#include "platform/window/x11_lost_window.h"

namespace platform {

namespace {

// SDL loads the D-Bus library for its own use and unloads it again on quit
// while the library still holds allocations; kept loaded, they stay
// attributed to it.
void PinDbusLibrary()
{
    static std::once_flag gOnce;
    std::call_once(gOnce, [] {
        dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_NODELETE);
        // Mesa's software driver keeps allocations to the end of the process
        // too; pinned, its frames stay nameable when the display closes.
        dlopen("swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
        dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
    });
}

} // namespace

void PinLoadedGlDriver()
{
    // Only a driver already loaded: the name alone does not load it, as the
    // driver needs the symbols its loader brings.
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

bool InitSdlSubsystems(uint32_t flags, std::string* error)
{
    PinDbusLibrary();
    // SDL's own handlers turn the signals into a quit only when its events are
    // pumped, which an open message box stops; ours are read there too.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    WatchTerminationSignals();
    if (flags & SDL_INIT_VIDEO)
        HandleLostWindowErrors();
    if (SDL_InitSubSystem(flags) == 0)
        return true;
    if (error)
        *error = SDL_GetError();
    return false;
}

void QuitSdlSubsystems(uint32_t flags)
{
    SDL_QuitSubSystem(flags);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
}

} // namespace platform

// The D-Bus library SDL opens keeps internal allocations to the end of the
// process, which leak checks of every SDL program would report (it needs
// the library pinned above to be named in the report). Read only by
// LeakSanitizer. vorbisfile loses the list of streams it had begun when the
// headers of a damaged file fail; the sound decoder refuses most of those
// before vorbisfile opens them, not all.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\nleak:swrast_dri.so\nleak:libvorbisfile.so\n";
}
