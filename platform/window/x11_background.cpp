#include "platform/window/x11_background.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace platform {

void PaintBlackBeforeDrawing(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    // SDL gives its windows no background: shown before the first frame, the
    // window shows whatever the display had there, a white page under some
    // window managers.
    Display* display = info.info.x11.display;
    const ::Window xwindow = info.info.x11.window;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, xwindow, &attributes))
        return;
    // A visual with alpha needs it opaque.
    const unsigned long black = attributes.depth == 32 ? 0xFF000000ul : BlackPixelOfScreen(attributes.screen);
    XSetWindowBackground(display, xwindow, black);
}

} // namespace platform
