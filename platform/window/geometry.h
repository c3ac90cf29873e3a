#pragma once
// Plain rectangles and display records shared by the window layer and its users.
#include <cstdint>
#include <string>

namespace platform {

// Edges in pixels, right and bottom exclusive (the Windows RECT convention).
struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  static Rect FromSize(int32_t x, int32_t y, int32_t width, int32_t height) {
    return Rect{x, y, x + width, y + height};
  }
  bool operator==(const Rect&) const = default;
};

// Thickness of the window frame around the client area, per edge.
struct FrameBorders {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  bool operator==(const FrameBorders&) const = default;
};

// The outer rectangle of a window whose client area is `client`.
inline Rect GrowToOuter(const Rect& client, const FrameBorders& b) {
  return Rect{client.left - b.left, client.top - b.top, client.right + b.right,
              client.bottom + b.bottom};
}

struct MonitorInfo {
  int32_t index = 0;  // 0 is the primary display
  std::string name;
  Rect bounds;    // desktop coordinates
  Rect workArea;  // bounds minus panels and docks
};

struct DisplayModeInfo {
  int32_t width = 0;
  int32_t height = 0;
  int32_t bitsPerPixel = 0;
  int32_t refreshRate = 0;  // Hz, 0 when unknown
  bool operator==(const DisplayModeInfo&) const = default;
};

}  // namespace platform
