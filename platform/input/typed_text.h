#pragma once
// Keys to characters where the system tells no text (the scripted source,
// SDL with its text input off): the layout's key for the scancode, upper
// case under Shift xor Caps Lock, a fixed table for shifted symbols, no
// AltGr, no dead keys. Where it tells, the text is the system's own.
#include <cstdint>

namespace platform {

// The character a key gives, or 0 for none. `layoutKey` is the SDL keycode
// the layout puts on the key; `keyCode` its key code (for the keypad).
char16_t CharacterForKey(int32_t layoutKey, uint8_t keyCode, bool shift, bool capsLock, bool numLock);

// The character of a key the system types no text for: Backspace '\b',
// Enter (main or keypad) '\r', Tab '\t', Escape 0x1B; 0 for any other key.
char16_t ControlCharacter(uint8_t keyCode);

// A character of the system's text as a typed character: 0 for what is no
// text of a single unit (control characters, code points above U+FFFF,
// surrogates, the noncharacters U+FFFE and U+FFFF).
char16_t TypedUnit(char32_t codePoint);

// The unshifted key of a US keyboard: what the scripted source uses, so
// tests do not depend on the machine's layout.
int32_t UsLayoutKey(int32_t sdlScancode);

} // namespace platform
