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
  std::vector<MonitorInfo> extraMonitors;  // beyond the primary
  std::vector<DisplayModeInfo> modes = {{1024, 768, 32, 60}, {1280, 1024, 32, 60}};
};

class HeadlessWindow final : public Window {
 public:
  explicit HeadlessWindow(const WindowDesc& desc = WindowDesc{},
                          const HeadlessDesktop& desktop = HeadlessDesktop{});

  void SetStyle(WindowStyle style) override { style_ = style; }
  WindowStyle Style() const override { return style_; }
  void SetTopmost(bool topmost) override { topmost_ = topmost; }
  bool IsTopmost() const override { return topmost_; }
  void Show() override;
  void Hide() override { visible_ = false; }
  bool IsVisible() const override { return visible_; }
  void PlaceOuter(const Rect& outer) override;
  Rect OuterRect() const override { return GrowToOuter(client_, Borders()); }
  void PlaceClient(const Rect& client) override;
  Rect ClientRectOnDesktop() const override { return client_; }
  FrameBorders Borders() const override;
  bool SetFullScreen(bool on, const DisplayModeInfo* mode) override;
  bool IsFullScreen() const override { return fullScreen_; }
  void SetTitle(const std::string& utf8) override { title_ = utf8; }
  std::string Title() const override { return title_; }
  bool HasInputFocus() const override { return !destroyed_ && focus_; }
  bool CursorInClient(int32_t* x, int32_t* y) const override;
  void Destroy() override { destroyed_ = true, visible_ = false; }
  bool IsDestroyed() const override { return destroyed_; }
  Rect DesktopSize() const override { return desktop_.desktop; }
  Rect WorkArea() const override { return desktop_.workArea; }
  std::vector<MonitorInfo> Monitors() const override;
  std::vector<DisplayModeInfo> DisplayModes(int32_t monitor) const override;

  // Test controls.
  void SetInputFocus(bool focus) { focus_ = focus; }
  // Desktop position of the pointer.
  void SetCursorOnDesktop(int32_t x, int32_t y) { cursorX_ = x, cursorY_ = y; }
  void SetDesktop(const HeadlessDesktop& desktop) { desktop_ = desktop; }
  int32_t ShowCount() const { return showCount_; }
  int32_t PlaceCount() const { return placeCount_; }

 private:
  HeadlessDesktop desktop_;
  std::string title_;
  Rect client_;
  WindowStyle style_;
  bool topmost_ = false;
  bool visible_ = false;
  bool fullScreen_ = false;
  bool focus_ = false;
  bool destroyed_ = false;
  int32_t cursorX_ = 0;
  int32_t cursorY_ = 0;
  int32_t showCount_ = 0;
  int32_t placeCount_ = 0;
};

}  // namespace platform
