#pragma once

#include <cstdint>

// One byte of the mouse's input state as the widgets read it: held now, and
// whether it changed since the last frame.
struct cMouseButton {
    bool down = false;
    bool pressed = false;  // differs from the last frame and is not zero
    bool released = false; // differs from the last frame and is zero
};

// Byte 0 is the primary button, 1 the secondary, 5 the double click.
cMouseButton ReadMouseButton(uint32_t byte);

inline cMouseButton ReadPrimaryButton()
{
    return ReadMouseButton(0);
}
