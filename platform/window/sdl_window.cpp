#include "platform/window/sdl_window.h"

#include <SDL.h>

#include <algorithm>

#include "platform/window/sdl_lifetime.h"
#include "platform/window/x11_background.h"
#include "platform/window/x11_lost_window.h"

namespace platform {

namespace {

Rect ToRect(const SDL_Rect& r)
{
    return Rect::FromSize(r.x, r.y, r.w, r.h);
}

} // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowDesc& desc, std::string* error)
{
    std::string why;
    if (!InitSdlSubsystems(SDL_INIT_VIDEO, &why)) {
        if (error)
            *error = "SDL video: " + why;
        return nullptr;
    }
    // When the display cannot be opened SDL falls back to a driver that draws
    // nowhere: a window there would run unseen, with nothing to close it.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && !(asked && *asked) && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
        if (error)
            *error = std::string("the display cannot be opened (SDL offers only its '") + driver + "' driver)";
        QuitSdlSubsystems(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<SdlWindow> self(new SdlWindow);
    // The back buffer the device asks for: 8-bit colour, 24-bit depth, 8-bit
    // stencil. On X11 the visual is fixed when the window is made.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL;
    if (desc.style == WindowStyle::kPopup)
        flags |= SDL_WINDOW_BORDERLESS;
    const int w = std::max(1, desc.width);
    const int h = std::max(1, desc.height);
    self->mWindow = SDL_CreateWindow(desc.title.c_str(), desc.x, desc.y, w, h, flags);
    if (!self->mWindow) {
        // A driver without OpenGL still gives a window; the GPU layer reports it.
        self->mWindow = SDL_CreateWindow(desc.title.c_str(), desc.x, desc.y, w, h, flags & ~SDL_WINDOW_OPENGL);
    }
    if (!self->mWindow) {
        if (error)
            *error = std::string("SDL window: ") + SDL_GetError();
        self.reset(); // quits video again
        return nullptr;
    }
    PaintBlackBeforeDrawing(self->mWindow);
    WatchForLostWindow(self->mWindow);
    self->mStyle = desc.style;
    return self;
}

SdlWindow::~SdlWindow()
{
    Destroy();
    QuitSdlSubsystems(SDL_INIT_VIDEO);
}

void SdlWindow::SetStyle(WindowStyle style)
{
    mStyle = style;
    if (mWindow)
        SDL_SetWindowBordered(mWindow, style == WindowStyle::kFramed ? SDL_TRUE : SDL_FALSE);
}

void SdlWindow::SetTopmost(bool topmost)
{
    if (mWindow)
        SDL_SetWindowAlwaysOnTop(mWindow, topmost ? SDL_TRUE : SDL_FALSE);
}

bool SdlWindow::IsTopmost() const
{
    return mWindow && (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_ALWAYS_ON_TOP) != 0;
}

void SdlWindow::Show()
{
    if (!mWindow)
        return;
    SDL_ShowWindow(mWindow);
    SDL_RaiseWindow(mWindow);
}

void SdlWindow::Hide()
{
    if (mWindow)
        SDL_HideWindow(mWindow);
}

bool SdlWindow::IsVisible() const
{
    return mWindow && (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_SHOWN) != 0;
}

void SdlWindow::PlaceOuter(const Rect& outer)
{
    const FrameBorders b = Borders();
    PlaceClient(Rect{outer.left + b.left, outer.top + b.top, outer.right - b.right, outer.bottom - b.bottom});
}

Rect SdlWindow::OuterRect() const
{
    return GrowToOuter(ClientRectOnDesktop(), Borders());
}

void SdlWindow::PlaceClient(const Rect& client)
{
    if (!mWindow)
        return;
    SDL_SetWindowPosition(mWindow, client.left, client.top);
    SDL_SetWindowSize(mWindow, std::max(1, client.Width()), std::max(1, client.Height()));
}

Rect SdlWindow::ClientRectOnDesktop() const
{
    if (!mWindow)
        return Rect{};
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(mWindow, &x, &y);
    SDL_GetWindowSize(mWindow, &w, &h);
    return Rect::FromSize(x, y, w, h);
}

FrameBorders SdlWindow::Borders() const
{
    if (!mWindow || mStyle == WindowStyle::kPopup)
        return FrameBorders{};
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(mWindow, &top, &left, &bottom, &right) == 0 && top + left + bottom + right > 0) {
        mLastBorders = FrameBorders{left, top, right, bottom};
    }
    return mLastBorders;
}

bool SdlWindow::SetFullScreen(bool on, const DisplayModeInfo* mode)
{
    if (!mWindow)
        return false;
    // The desktop's own size, with or without a window manager: the picture
    // is scaled to it, as display modes are refused on most desktops.
    (void)mode;
    if (on && !IsFullScreen()) {
        // Without a window manager nobody resizes a window for its full-screen
        // state: it covers the display already.
        SDL_Rect display{};
        const int index = std::max(SDL_GetWindowDisplayIndex(mWindow), 0);
        if (SDL_GetDisplayBounds(index, &display) == 0) {
            SDL_SetWindowPosition(mWindow, display.x, display.y);
            SDL_SetWindowSize(mWindow, display.w, display.h);
        }
    }
    return SDL_SetWindowFullscreen(mWindow, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

bool SdlWindow::IsFullScreen() const
{
    return mWindow && (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::SetTitle(const std::string& utf8)
{
    if (mWindow)
        SDL_SetWindowTitle(mWindow, utf8.c_str());
}

std::string SdlWindow::Title() const
{
    return mWindow ? SDL_GetWindowTitle(mWindow) : "";
}

bool SdlWindow::HasInputFocus() const
{
    return mWindow && (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

bool SdlWindow::CursorInClient(int32_t* x, int32_t* y) const
{
    if (!mWindow)
        return false;
    int cx = 0, cy = 0;
    if (SDL_GetMouseFocus() == mWindow) {
        // Over the window, the position of the latest pointer event (warps
        // included).
        SDL_GetMouseState(&cx, &cy);
        mBeside = false;
    } else {
        // Elsewhere the display's own answer, which may lie outside. SDL's
        // desktop position is only as fresh as the last raw pointer event it
        // heard, and movement sent through XTest (xdotool, a remote desktop)
        // brings none.
        int rootX = 0, rootY = 0;
        if (!PointerOnDisplay(mWindow, &rootX, &rootY, &cx, &cy)) {
            int wx = 0, wy = 0;
            SDL_GetGlobalMouseState(&rootX, &rootY);
            SDL_GetWindowPosition(mWindow, &wx, &wy);
            cx = rootX - wx;
            cy = rootY - wy;
        }
        // A pointer that stays where it left the window, or was last seen,
        // has not moved: the window has, as a window manager slides it away
        // and back when it is minimised and restored, with the input focus
        // come back before the pointer is over it again. The cursor stays
        // put, so a drag or a traced path does not see a sweep nobody made.
        const bool still = mAnswered && (!mBeside || (rootX == mBesideRootX && rootY == mBesideRootY));
        mBeside = true;
        mBesideRootX = rootX;
        mBesideRootY = rootY;
        if (still) {
            cx = mLastX;
            cy = mLastY;
        }
    }
    mAnswered = true;
    mLastX = cx;
    mLastY = cy;
    if (x)
        *x = cx;
    if (y)
        *y = cy;
    return true;
}

void SdlWindow::Destroy()
{
    if (!mWindow)
        return;
    DestroyWatchedWindow(mWindow);
    mWindow = nullptr;
}

Rect SdlWindow::DesktopSize() const
{
    SDL_Rect r{};
    if (SDL_GetDisplayBounds(0, &r) != 0)
        return Rect{};
    return Rect{0, 0, r.w, r.h};
}

Rect SdlWindow::WorkArea() const
{
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(0, &r) != 0)
        return DesktopSize();
    return ToRect(r);
}

std::vector<MonitorInfo> SdlWindow::Monitors() const
{
    std::vector<MonitorInfo> list;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        MonitorInfo m;
        m.index = i;
        if (const char* name = SDL_GetDisplayName(i))
            m.name = name;
        SDL_Rect r{};
        if (SDL_GetDisplayBounds(i, &r) == 0)
            m.bounds = ToRect(r);
        m.workArea = SDL_GetDisplayUsableBounds(i, &r) == 0 ? ToRect(r) : m.bounds;
        list.push_back(m);
    }
    return list;
}

std::vector<DisplayModeInfo> SdlWindow::DisplayModes(int32_t monitor) const
{
    std::vector<DisplayModeInfo> list;
    const int count = SDL_GetNumDisplayModes(monitor);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode dm{};
        if (SDL_GetDisplayMode(monitor, i, &dm) != 0)
            continue;
        // Padded 32-bit formats count as 32 bits, as the device's formats do.
        list.push_back(
            DisplayModeInfo{dm.w, dm.h, static_cast<int32_t>(SDL_BYTESPERPIXEL(dm.format)) * 8, dm.refresh_rate});
    }
    return list;
}

} // namespace platform
