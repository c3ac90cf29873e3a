/*
 * Forwards the graphics device's requests about the window, the screen and activation listeners to
 * cWin32Data and its platform window. The class holds no state and fetches the window anew in each
 * call that needs it. Calls that reach into the window test it for null first, so a missing one
 * means no action, false, 0 or "gone".
 */
#include "graphics/source/directx/app_window_link.h"

#include "basic/source/win32/log.h"
#include "basic/source/win32/win32_data.h"
#include "platform/gpu/gpu_system.h"

void cAppWindowLink::SetMode(int32_t x, int32_t y, int32_t width, int32_t height, bool fullScreen)
{
    cWin32Data::GetInstance()->SetMode(x, y, width, height, fullScreen);
}

void cAppWindowLink::SetFullScreen(bool on, int32_t width, int32_t height, int32_t bitsPerPixel, int32_t refreshRate)
{
    platform::Window* window = cWin32Data::GetInstance()->GetWindow();
    if (!window)
        return;
    if (!on) {
        // Leaving full screen is asked for only when the window is in it, so repeated calls change
        // nothing.
        if (window->IsFullScreen())
            window->SetFullScreen(false, nullptr);
        return;
    }
    const platform::DisplayModeInfo mode{width, height, bitsPerPixel, refreshRate};
    // A refusal is only logged; the caller is not told.
    if (!window->SetFullScreen(true, &mode))
        CF_LOG_INFO("Full screen at %ix%i refused\n", width, height);
}

bool cAppWindowLink::FitToWorkArea()
{
    return cWin32Data::GetInstance()->FitToWorkArea();
}

void cAppWindowLink::SetPictureSize(int32_t width, int32_t height)
{
    if (platform::Window* window = cWin32Data::GetInstance()->GetWindow())
        window->SetPictureSize(width, height);
}

bool cAppWindowLink::GetClientSize(int32_t* width, int32_t* height)
{
    platform::Window* window = cWin32Data::GetInstance()->GetWindow();
    // Without a window the two outputs are left untouched, so callers must look at the result
    // before using them.
    if (!window)
        return false;
    const platform::Rect r = window->ClientRect();
    *width = r.Width();
    *height = r.Height();
    return true;
}

float cAppWindowLink::GetDesktopAspect()
{
    cWin32Data* app = cWin32Data::GetInstance();
    // Guards the division when the height is unknown; 1920 by 1080 gives about 1.78.
    if (app->GetScreenHeight() <= 0)
        return 0.0f;
    return float(app->GetScreenWidth()) / float(app->GetScreenHeight());
}

int32_t cAppWindowLink::GetScreenWidth()
{
    return cWin32Data::GetInstance()->GetScreenWidth();
}

int32_t cAppWindowLink::GetScreenHeight()
{
    return cWin32Data::GetInstance()->GetScreenHeight();
}

int cAppWindowLink::GetMonitorCount()
{
    platform::Window* window = cWin32Data::GetInstance()->GetWindow();
    return window ? int(window->Monitors().size()) : 0;
}

std::unique_ptr<platform::GpuSystem> cAppWindowLink::CreateGpuSystem(bool* drawsIntoWindow)
{
    const platform::Window* window = cWin32Data::GetInstance()->GetWindow();
    // The window may be null here and is passed on as it is.
    return cWin32Data::Platform().CreateGpuSystem(window, drawsIntoWindow);
}

bool cAppWindowLink::IsWindowGone()
{
    const platform::Window* window = cWin32Data::GetInstance()->GetWindow();
    // A window object can outlast the window it stands for, so both tests are needed, the null
    // test first.
    return !window || window->IsDestroyed();
}

void cAppWindowLink::AddActivationListener(const cFunctorRef& listener)
{
    cWin32Data::GetInstance()->AddListener(listener);
}

void cAppWindowLink::RemoveActivationListener(const cFunctorRef& listener)
{
    // A listener may be removed after the application service is gone; the call then does nothing
    // instead of asking for an instance.
    if (cWin32Data::IsCreated())
        cWin32Data::GetInstance()->RemoveListener(listener);
}
