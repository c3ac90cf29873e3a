#include "platform/window/headless_window.h"

#include <algorithm>

namespace platform {

HeadlessWindow::HeadlessWindow(const WindowDesc& desc, const HeadlessDesktop& desktop)
    : desktop_(desktop),
      title_(desc.title),
      client_(Rect::FromSize(desc.x, desc.y, std::max(1, desc.width), std::max(1, desc.height))),
      style_(desc.style) {}

void HeadlessWindow::Show() {
  if (destroyed_) return;
  visible_ = true;
  ++showCount_;
}

void HeadlessWindow::PlaceOuter(const Rect& outer) {
  const FrameBorders b = Borders();
  PlaceClient(Rect{outer.left + b.left, outer.top + b.top, outer.right - b.right,
                   outer.bottom - b.bottom});
}

void HeadlessWindow::PlaceClient(const Rect& client) {
  if (destroyed_) return;
  client_ = Rect::FromSize(client.left, client.top, std::max(1, client.Width()),
                           std::max(1, client.Height()));
  ++placeCount_;
}

FrameBorders HeadlessWindow::Borders() const {
  return style_ == WindowStyle::kFramed ? desktop_.framedBorders : FrameBorders{};
}

bool HeadlessWindow::SetFullScreen(bool on, const DisplayModeInfo* mode) {
  if (destroyed_) return false;
  if (on && mode) {
    const auto& m = desktop_.modes;
    if (std::none_of(m.begin(), m.end(), [&](const DisplayModeInfo& d) {
          return d.width == mode->width && d.height == mode->height;
        }))
      return false;
    client_ = Rect::FromSize(0, 0, mode->width, mode->height);
  }
  fullScreen_ = on;
  return true;
}

bool HeadlessWindow::CursorInClient(int32_t* x, int32_t* y) const {
  if (destroyed_) return false;
  if (x) *x = cursorX_ - client_.left;
  if (y) *y = cursorY_ - client_.top;
  return true;
}

std::vector<MonitorInfo> HeadlessWindow::Monitors() const {
  std::vector<MonitorInfo> list{MonitorInfo{0, "headless", desktop_.desktop, desktop_.workArea}};
  for (const MonitorInfo& m : desktop_.extraMonitors) {
    list.push_back(m);
    list.back().index = static_cast<int32_t>(list.size() - 1);
  }
  return list;
}

std::vector<DisplayModeInfo> HeadlessWindow::DisplayModes(int32_t monitor) const {
  if (monitor != 0) return {};
  return desktop_.modes;
}

}  // namespace platform
