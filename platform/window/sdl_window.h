#pragma once
// The application window over SDL2 video.
#include <memory>
#include <string>

#include "platform/window/window.h"

struct SDL_Window;

namespace platform {

class SdlWindow final : public Window {
public:
    // Null when SDL video or the window cannot be had; the reason goes to `error`.
    // The window can take an OpenGL context (the GPU layer makes one on it).
    static std::unique_ptr<SdlWindow> Create(const WindowDesc& desc, std::string* error);
    ~SdlWindow() override;

    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void SetStyle(WindowStyle style) override;
    WindowStyle Style() const override { return mStyle; }
    void SetTopmost(bool topmost) override;
    bool IsTopmost() const override;
    void Show() override;
    void Hide() override;
    bool IsVisible() const override;
    void PlaceOuter(const Rect& outer) override;
    Rect OuterRect() const override;
    void PlaceClient(const Rect& client) override;
    Rect ClientRectOnDesktop() const override;
    FrameBorders Borders() const override;
    bool SetFullScreen(bool on, const DisplayModeInfo* mode) override;
    bool IsFullScreen() const override;
    void SetTitle(const std::string& utf8) override;
    std::string Title() const override;
    bool HasInputFocus() const override;
    bool CursorInClient(int32_t* x, int32_t* y) const override;
    void Destroy() override;
    bool IsDestroyed() const override { return mWindow == nullptr; }
    Rect DesktopSize() const override;
    Rect WorkArea() const override;
    std::vector<MonitorInfo> Monitors() const override;
    std::vector<DisplayModeInfo> DisplayModes(int32_t monitor) const override;
    // The SDL window for the GPU layer; null once destroyed.
    SDL_Window* NativeHandle() const { return mWindow; }

private:
    SdlWindow() = default;

    SDL_Window* mWindow = nullptr;
    WindowStyle mStyle = WindowStyle::kFramed;
    // The frame is only known once the window manager has framed a shown
    // window; the last answer stands in while it is hidden.
    mutable FrameBorders mLastBorders;
    // The last cursor answer, and where on the display the pointer was at
    // the last answer given while it was beside the window.
    mutable bool mAnswered = false;
    mutable int32_t mLastX = 0;
    mutable int32_t mLastY = 0;
    mutable bool mBeside = false;
    mutable int32_t mBesideRootX = 0;
    mutable int32_t mBesideRootY = 0;
};

} // namespace platform
