/*
 * Compares one byte of the mouse's current and previous state to tell held, pressed and released;
 * a byte outside the state gives a button with all flags false.
 */
#include "game_scene/source/mouse_button.h"

#include "graphics/source/directx/win32_input.h"

cMouseButton ReadMouseButton(uint32_t byte)
{
    const cInputState& state = cWin32Input::GetInstance()->GetState(kMouseDevice);
    cMouseButton button;
    if (byte >= cInputState::kSize)
        return button;
    const uint8_t now = state.current[byte];
    const uint8_t before = state.previous[byte];
    button.down = now != 0;
    button.pressed = now != before && now != 0;
    button.released = now != before && now == 0;
    return button;
}
