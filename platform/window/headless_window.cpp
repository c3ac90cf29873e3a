/*
 * Answers window calls from memory. The client rectangle is the one stored position, and outer
 * rectangles are converted to and from it with the borders of the current style. Showing, placing
 * and full-screen changes are refused once the window is destroyed, while desktop queries keep
 * reading the stored record.
 */
#include "platform/window/headless_window.h"

#include <algorithm>

namespace platform {

HeadlessWindow::HeadlessWindow(const WindowDesc& desc, const HeadlessDesktop& desktop)
    : mDesktop(desktop), mTitle(desc.title),
      mClient(Rect::FromSize(desc.x, desc.y, std::max(1, desc.width), std::max(1, desc.height))), mStyle(desc.style)
{}

void HeadlessWindow::Show()
{
    if (mDestroyed)
        return;
    mVisible = true;
    ++mShowCount;
}

void HeadlessWindow::PlaceOuter(const Rect& outer)
{
    // Inverse of OuterRect: with borders 3, 22, 3, 3 the outer 0,0,206,125 becomes the client
    // 3,22,203,122, which is 200 by 100.
    const FrameBorders b = Borders();
    PlaceClient(Rect{outer.left + b.left, outer.top + b.top, outer.right - b.right, outer.bottom - b.bottom});
}

void HeadlessWindow::PlaceClient(const Rect& client)
{
    if (mDestroyed)
        return;
    // An empty or inverted rectangle still gives a 1 by 1 client at its left top corner.
    mClient = Rect::FromSize(client.left, client.top, std::max(1, client.Width()), std::max(1, client.Height()));
    ++mPlaceCount;
}

FrameBorders HeadlessWindow::Borders() const
{
    return mStyle == WindowStyle::kFramed ? mDesktop.framedBorders : FrameBorders{};
}

bool HeadlessWindow::SetFullScreen(bool on, const DisplayModeInfo* mode)
{
    if (mDestroyed)
        return false;
    if (on && mode) {
        const auto& m = mDesktop.modes;
        // Only the size must match a listed mode, not depth or refresh rate; a refusal changes
        // nothing.
        if (std::none_of(m.begin(), m.end(),
                         [&](const DisplayModeInfo& d) { return d.width == mode->width && d.height == mode->height; }))
            return false;
        mClient = Rect::FromSize(0, 0, mode->width, mode->height);
    }
    mFullScreen = on;
    return true;
}

bool HeadlessWindow::CursorInClient(int32_t* x, int32_t* y) const
{
    if (mDestroyed)
        return false;
    if (x)
        *x = mCursorX - mClient.left;
    if (y)
        *y = mCursorY - mClient.top;
    return true;
}

std::vector<MonitorInfo> HeadlessWindow::Monitors() const
{
    std::vector<MonitorInfo> list{MonitorInfo{0, "headless", mDesktop.desktop, mDesktop.workArea}};
    for (const MonitorInfo& m : mDesktop.extraMonitors) {
        list.push_back(m);
        // Renumbered by position, whatever the record held: the first extra monitor becomes 1.
        list.back().index = static_cast<int32_t>(list.size() - 1);
    }
    return list;
}

std::vector<DisplayModeInfo> HeadlessWindow::DisplayModes(int32_t monitor) const
{
    if (monitor != 0)
        return {};
    return mDesktop.modes;
}

} // namespace platform
