/*
 * Setters write plain members and getters read them back, so a change is visible at once and no
 * event is posted for it. Callers drive the object through the Window interface, while the test
 * controls supply what a user or desktop would: focus, pointer position and the display record.
 * Destroying only sets flags, so the object still answers queries afterwards.
 */
#pragma once
// A window with no display behind it: keeps what it is told and answers
// desktop queries from a configurable record. For tests and headless tools.
#include "platform/window/window.h"

namespace platform {

struct HeadlessDesktop {
    Rect desktop = Rect{0, 0, 1280, 1024};
    Rect workArea = Rect{0, 0, 1280, 1024};
    // Frame of a framed window; a popup has none.
    FrameBorders framedBorders = FrameBorders{3, 22, 3, 3};
    std::vector<MonitorInfo> extraMonitors; // beyond the primary
    // The sizes SetFullScreen accepts when given a mode, and the list DisplayModes returns for
    // monitor 0.
    std::vector<DisplayModeInfo> modes = {{1024, 768, 32, 60}, {1280, 1024, 32, 60}};
};

class HeadlessWindow final : public Window {
public:
    explicit HeadlessWindow(const WindowDesc& desc = WindowDesc{}, const HeadlessDesktop& desktop = HeadlessDesktop{});

    void SetStyle(WindowStyle style) override { mStyle = style; }
    WindowStyle Style() const override { return mStyle; }
    void SetTopmost(bool topmost) override { mTopmost = topmost; }
    bool IsTopmost() const override { return mTopmost; }
    void Show() override;
    void Hide() override { mVisible = false; }
    bool IsVisible() const override { return mVisible; }
    void PlaceOuter(const Rect& outer) override;
    // Derived on each call, so a style change moves the outer edges around a fixed client:
    // 100,100,300,200 framed by 3, 22, 3, 3 gives 97,78,303,203.
    Rect OuterRect() const override { return GrowToOuter(mClient, Borders()); }
    void PlaceClient(const Rect& client) override;
    Rect ClientRectOnDesktop() const override { return mClient; }
    FrameBorders Borders() const override;
    bool SetFullScreen(bool on, const DisplayModeInfo* mode) override;
    bool IsFullScreen() const override { return mFullScreen; }
    void SetTitle(const std::string& utf8) override { mTitle = utf8; }
    std::string Title() const override { return mTitle; }
    bool HasInputFocus() const override { return !mDestroyed && mFocus; }
    bool CursorInClient(int32_t* x, int32_t* y) const override;
    // Clearing mVisible here is final, because Show refuses a destroyed window.
    void Destroy() override { mDestroyed = true, mVisible = false; }
    bool IsDestroyed() const override { return mDestroyed; }
    Rect DesktopSize() const override { return mDesktop.desktop; }
    Rect WorkArea() const override { return mDesktop.workArea; }
    std::vector<MonitorInfo> Monitors() const override;
    std::vector<DisplayModeInfo> DisplayModes(int32_t monitor) const override;

    // Test controls.
    void SetInputFocus(bool focus) { mFocus = focus; }
    // Desktop position of the pointer.
    void SetCursorOnDesktop(int32_t x, int32_t y) { mCursorX = x, mCursorY = y; }
    // Seen by the next query; the client rectangle stays, but the outer one follows new framed
    // borders.
    void SetDesktop(const HeadlessDesktop& desktop) { mDesktop = desktop; }
    // Counts Show calls on a live window, also when it was already visible.
    int32_t ShowCount() const { return mShowCount; }
    // PlaceOuter counts once, through PlaceClient; SetFullScreen does not count, even when it
    // changes the client rectangle.
    int32_t PlaceCount() const { return mPlaceCount; }

private:
    HeadlessDesktop mDesktop;
    std::string mTitle;
    Rect mClient;
    WindowStyle mStyle;
    bool mTopmost = false;
    bool mVisible = false;
    bool mFullScreen = false;
    bool mFocus = false;
    bool mDestroyed = false;
    int32_t mCursorX = 0;
    int32_t mCursorY = 0;
    int32_t mShowCount = 0;
    int32_t mPlaceCount = 0;
};

} // namespace platform
