#pragma once
// Gives the application service a window without a display, with a desktop
// of the given size.

#include <cstdint>

struct HeadlessDesktopSpec {
    int32_t width = 1920;
    int32_t height = 1080;
    int32_t workWidth = 1920;
    int32_t workHeight = 1040;
    int monitors = 1;
};

void AttachHeadlessAppWindow(const HeadlessDesktopSpec& desktop);
// The client size of the attached window.
void GetHeadlessClientSize(int32_t* width, int32_t* height);
bool IsHeadlessWindowFullScreen();
