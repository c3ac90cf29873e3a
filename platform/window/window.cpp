#include "platform/window/window.h"

#include "platform/window/utf16.h"

namespace platform {

void Window::SetTitleWide(const std::u16string& text) { SetTitle(Utf16ToUtf8(text)); }

}  // namespace platform
