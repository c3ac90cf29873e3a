#pragma once

// OpenGL 3.3 core contexts: on an SDL window, on a hidden SDL window, or
// EGL surfaceless (Mesa) for offscreen work. A context is made current on
// the thread that creates it and stays current there.

#include <memory>
#include <string>

struct SDL_Window;

namespace platform {

class GlContext {
public:
    virtual ~GlContext() = default;
    // Whether there is a window framebuffer to present into.
    virtual bool has_window() const = 0;
    virtual void Swap() {}
    // Shows the back buffer as Swap does, but by a copy that leaves its
    // pixels as they are for the next frame, where the context has such a
    // copy (CanShowKeepingBackBuffer). Only the rectangle given
    // (framebuffer pixels, lower-left origin), the part drawn since the last
    // showing, is copied, unless the window has been exposed since: then
    // all of it.
    virtual bool CanShowKeepingBackBuffer() const { return false; }
    virtual void ShowKeepingBackBuffer(int x, int y, int width, int height)
    {
        (void)x, (void)y, (void)width, (void)height;
    }
    // Pixels of the window framebuffer (0 without a window).
    virtual void DrawableSize(int* width, int* height) = 0;
    virtual void SetSwapInterval(int interval) { (void)interval; }
};

// On an application window made with SDL_WINDOW_OPENGL (not owned).
std::unique_ptr<GlContext> MakeWindowGlContext(SDL_Window* window, std::string* why);
// On a hidden window of its own (needs a display).
std::unique_ptr<GlContext> MakeHiddenWindowGlContext(std::string* why);
// EGL without any surface (Mesa's surfaceless platform).
std::unique_ptr<GlContext> MakeSurfacelessGlContext(std::string* why);

} // namespace platform
