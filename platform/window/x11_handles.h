#pragma once
// The X11 display and window behind an SDL window, for the X11 files of
// this folder (Xlib's macros keep them out of the unity batches).

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace platform {

// False for no window, or one of another video driver.
inline bool X11HandlesOf(SDL_Window* window, ::Display** display, ::Window* xwindow)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    *display = info.info.x11.display;
    *xwindow = info.info.x11.window;
    return true;
}

} // namespace platform
