#pragma once
// Held keys to characters: the layout's key for the scancode, upper case
// under Shift xor Caps Lock, a fixed table for shifted symbols, no dead keys.
#include <cstdint>

namespace platform {

// The character a key gives, or 0 for none. `layoutKey` is the SDL keycode
// the layout puts on the key; `keyCode` its key code (for the keypad).
char16_t CharacterForKey(int32_t layoutKey, uint8_t keyCode, bool shift, bool capsLock, bool numLock);

// The unshifted key of a US keyboard: what the scripted source uses, so
// tests do not depend on the machine's layout.
int32_t UsLayoutKey(int32_t sdlScancode);

} // namespace platform
