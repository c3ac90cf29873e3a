#include "platform/window/window.h"

#include "platform/window/utf16.h"

namespace platform {

void Window::SetTitleWide(const std::u16string& text)
{
    SetTitle(Utf16ToUtf8(text));
}

void Window::ClientToPicture(int32_t* x, int32_t* y) const
{
    const Rect picture = PictureRect();
    if (mPictureWidth <= 0 || mPictureHeight <= 0 || picture.Width() <= 0 || picture.Height() <= 0)
        return;
    // Floor division, so that a point left of or above the picture stays outside it.
    auto map = [](int32_t v, int32_t origin, int32_t shown, int32_t size) {
        const int64_t scaled = int64_t(v - origin) * size;
        return int32_t(scaled >= 0 ? scaled / shown : -((-scaled + shown - 1) / shown));
    };
    if (x)
        *x = map(*x, picture.left, picture.Width(), mPictureWidth);
    if (y)
        *y = map(*y, picture.top, picture.Height(), mPictureHeight);
}

} // namespace platform
