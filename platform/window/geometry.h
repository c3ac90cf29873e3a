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
    static Rect FromSize(int32_t x, int32_t y, int32_t width, int32_t height)
    {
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

// The largest rectangle of the shape width x height that fits in an area
// of outerWidth x outerHeight, centred in it: the rest is left as bars on
// two opposite sides. The whole area when either size is not positive.
inline Rect FitKeepingAspect(int32_t outerWidth, int32_t outerHeight, int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0 || outerWidth <= 0 || outerHeight <= 0)
        return Rect{0, 0, outerWidth, outerHeight};
    const int64_t wide = int64_t(outerWidth) * height, tall = int64_t(outerHeight) * width;
    if (wide > tall) { // bars left and right
        const int32_t w = int32_t((tall + height / 2) / height);
        return Rect::FromSize((outerWidth - w) / 2, 0, w, outerHeight);
    }
    const int32_t h = int32_t((wide + width / 2) / width); // bars above and below
    return Rect::FromSize(0, (outerHeight - h) / 2, outerWidth, h);
}

// The outer rectangle of a window whose client area is `client`.
inline Rect GrowToOuter(const Rect& client, const FrameBorders& b)
{
    return Rect{client.left - b.left, client.top - b.top, client.right + b.right, client.bottom + b.bottom};
}

struct MonitorInfo {
    int32_t index = 0; // 0 is the primary display
    std::string name;
    Rect bounds;   // desktop coordinates
    Rect workArea; // bounds minus panels and docks
};

struct DisplayModeInfo {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitsPerPixel = 0;
    int32_t refreshRate = 0; // Hz, 0 when unknown
    bool operator==(const DisplayModeInfo&) const = default;
};

} // namespace platform
