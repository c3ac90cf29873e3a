#pragma once
// The application window: placement, style and the desktop it lives on.
// SdlWindow is the real one; HeadlessWindow stands in for it in tests.
#include <string>
#include <vector>

#include "platform/window/geometry.h"

namespace platform {

enum class WindowStyle {
    kPopup,  // no frame: full screen, or the window before it is placed
    kFramed, // title bar and border, fixed size
};

// What a new window starts as: hidden at 0,0, 100 by 100, titled "Loading...".
struct WindowDesc {
    std::string title = "Loading...";
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 100;
    int32_t height = 100;
    WindowStyle style = WindowStyle::kFramed;
};

class Window {
public:
    virtual ~Window() = default;

    virtual void SetStyle(WindowStyle style) = 0;
    virtual WindowStyle Style() const = 0;
    virtual void SetTopmost(bool topmost) = 0;
    virtual bool IsTopmost() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsVisible() const = 0;

    // Outer rectangle in desktop coordinates, frame included (SetWindowPos).
    virtual void PlaceOuter(const Rect& outer) = 0;
    virtual Rect OuterRect() const = 0;
    // Client area: origin in desktop coordinates and size.
    virtual void PlaceClient(const Rect& client) = 0;
    virtual Rect ClientRectOnDesktop() const = 0;
    // The client rectangle as GetClientRect gives it: 0, 0, width, height.
    Rect ClientRect() const
    {
        Rect r = ClientRectOnDesktop();
        return Rect{0, 0, r.Width(), r.Height()};
    }
    // Frame thickness for the current style (0 for a popup).
    virtual FrameBorders Borders() const = 0;

    // Full screen; false when the system refuses. A real window covers the
    // desktop at the desktop's own size (the mode is what the picture is drawn
    // at, scaled to fit); mode changes are refused by most desktops.
    virtual bool SetFullScreen(bool on, const DisplayModeInfo* mode) = 0;
    virtual bool IsFullScreen() const = 0;

    virtual void SetTitle(const std::string& utf8) = 0;
    void SetTitleWide(const std::u16string& text);
    virtual std::string Title() const = 0;

    virtual bool HasInputFocus() const = 0;
    // The system pointer in client coordinates (may lie outside the client area).
    virtual bool CursorInClient(int32_t* x, int32_t* y) const = 0;

    // The size of the picture drawn into the client area (the back buffer). It
    // is shown scaled to fit with its aspect kept, between black bars.
    void SetPictureSize(int32_t width, int32_t height) { mPictureWidth = width, mPictureHeight = height; }
    // Where the picture lies in the client area: the whole of it while no
    // size is set.
    Rect PictureRect() const
    {
        const Rect client = ClientRect();
        return FitKeepingAspect(client.Width(), client.Height(), mPictureWidth, mPictureHeight);
    }
    // A client point in picture pixels (outside the picture for a point on a bar).
    void ClientToPicture(int32_t* x, int32_t* y) const;

    // Destroying is final; the object stays to answer queries with defaults.
    virtual void Destroy() = 0;
    virtual bool IsDestroyed() const = 0;

    // Desktop queries. The desktop size and work area are the primary display's.
    virtual Rect DesktopSize() const = 0;
    virtual Rect WorkArea() const = 0;
    virtual std::vector<MonitorInfo> Monitors() const = 0;
    virtual std::vector<DisplayModeInfo> DisplayModes(int32_t monitor) const = 0;

private:
    int32_t mPictureWidth = 0;
    int32_t mPictureHeight = 0;
};

} // namespace platform
