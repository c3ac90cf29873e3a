#include "platform/window/x11_background.h"

#include "platform/window/x11_handles.h"

namespace platform {

void PaintBlackBeforeDrawing(SDL_Window* window)
{
    ::Display* display = nullptr;
    ::Window xwindow = 0;
    if (!X11HandlesOf(window, &display, &xwindow))
        return;
    // SDL gives its windows no background: shown before the first frame, the
    // window shows whatever the display had there, a white page under some
    // window managers.
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, xwindow, &attributes))
        return;
    // A visual with alpha needs it opaque.
    const unsigned long black = attributes.depth == 32 ? 0xFF000000ul : BlackPixelOfScreen(attributes.screen);
    XSetWindowBackground(display, xwindow, black);
}

bool PointerOnDisplay(SDL_Window* window, int* rootX, int* rootY, int* x, int* y)
{
    ::Display* display = nullptr;
    ::Window xwindow = 0;
    if (!X11HandlesOf(window, &display, &xwindow))
        return false;
    ::Window root = 0, child = 0;
    unsigned int mask = 0;
    return XQueryPointer(display, xwindow, &root, &child, rootX, rootY, x, y, &mask) != 0;
}

} // namespace platform
