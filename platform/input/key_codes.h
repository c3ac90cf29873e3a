#pragma once
// DirectInput key codes (set-1 scan codes, extended keys with 0x80 added)
// and their translation from SDL scancodes.
#include <cstdint>
#include <string>

namespace platform {

namespace key {
inline constexpr uint8_t kEscape = 0x01;
inline constexpr uint8_t k1 = 0x02; // 0x02..0x0B: 1..9, 0
inline constexpr uint8_t k0 = 0x0B;
inline constexpr uint8_t kBackspace = 0x0E;
inline constexpr uint8_t kTab = 0x0F;
inline constexpr uint8_t kQ = 0x10;
inline constexpr uint8_t kEnter = 0x1C;
inline constexpr uint8_t kLeftCtrl = 0x1D;
inline constexpr uint8_t kA = 0x1E;
inline constexpr uint8_t kLeftShift = 0x2A;
inline constexpr uint8_t kZ = 0x2C;
inline constexpr uint8_t kRightShift = 0x36;
inline constexpr uint8_t kLeftAlt = 0x38;
inline constexpr uint8_t kSpace = 0x39;
inline constexpr uint8_t kCapsLock = 0x3A;
inline constexpr uint8_t kF1 = 0x3B; // 0x3B..0x44: F1..F10
inline constexpr uint8_t kF10 = 0x44;
inline constexpr uint8_t kF11 = 0x57;
inline constexpr uint8_t kF12 = 0x58;
inline constexpr uint8_t kKeypadEnter = 0x9C;
inline constexpr uint8_t kRightCtrl = 0x9D;
inline constexpr uint8_t kRightAlt = 0xB8;
inline constexpr uint8_t kHome = 0xC7;
inline constexpr uint8_t kUp = 0xC8;
inline constexpr uint8_t kPageUp = 0xC9;
inline constexpr uint8_t kLeft = 0xCB;
inline constexpr uint8_t kRight = 0xCD;
inline constexpr uint8_t kEnd = 0xCF;
inline constexpr uint8_t kDown = 0xD0;
inline constexpr uint8_t kPageDown = 0xD1;
inline constexpr uint8_t kInsert = 0xD2;
inline constexpr uint8_t kDelete = 0xD3;
} // namespace key

// 0 for a scancode the keyboard table does not know.
uint8_t KeyCodeFromScancode(int32_t sdlScancode);
// The key code of a key named as SDL names scancodes ("Escape", "Return",
// "F5", "A", "Left Shift"; any case); 0 for a name it does not know.
uint8_t KeyCodeFromName(const std::string& name);
// The first SDL scancode that gives this key code; 0 (unknown) when none.
int32_t ScancodeFromKeyCode(uint8_t keyCode);

} // namespace platform
