#pragma once
// What the graphics device needs of the application window, in one place,
// so the device service itself depends on the application service only
// through these calls.

#include <cstdint>
#include <memory>

#include "basic/source/functor.h"

namespace platform {
class GpuSystem;
}

class cAppWindowLink {
public:
    // cWin32Data::SetMode; its result is not used.
    static void SetMode(int32_t x, int32_t y, int32_t width, int32_t height, bool fullScreen);
    // Full screen at the given mode's size, or back to a window.
    static void SetFullScreen(bool on, int32_t width, int32_t height, int32_t bitsPerPixel, int32_t refreshRate);
    // True when the window had to shrink to fit the work area.
    static bool FitToWorkArea();
    // The size of the back buffer shown in the window, which scales it to
    // fit (and maps the pointer back into it).
    static void SetPictureSize(int32_t width, int32_t height);
    // The client area's size; false without a window.
    static bool GetClientSize(int32_t* width, int32_t* height);
    // Screen width / height as measured when the window was made; 0 when unknown.
    static float GetDesktopAspect();
    // The screen's size then, in pixels; 0 when unknown.
    static int32_t GetScreenWidth();
    static int32_t GetScreenHeight();
    static int GetMonitorCount();
    // The application window is never a child of another window here.
    static bool HasParentWindow() { return false; }
    // A GPU system from the program's platform, drawing into the window when
    // there is one to draw into; `drawsIntoWindow` says which.
    static std::unique_ptr<platform::GpuSystem> CreateGpuSystem(bool* drawsIntoWindow);
    // True when there is no window or it was destroyed (the close command).
    static bool IsWindowGone();
    static void AddActivationListener(const cFunctorRef& listener);
    static void RemoveActivationListener(const cFunctorRef& listener);
};
