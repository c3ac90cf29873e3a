#pragma once
// The input codes the game reads: device index times 256 plus the key.

#include <cstdint>

inline constexpr uint32_t kDeviceKeyboard = 0;
inline constexpr uint32_t kDeviceMouse = 2;

inline constexpr uint32_t kKeyEscape = 0x01;
inline constexpr uint32_t kKeyLeftShift = 0x2A;
inline constexpr uint32_t kKeyF1 = 0x3B;
inline constexpr uint32_t kKeyF2 = 0x3C;
inline constexpr uint32_t kKeyF3 = 0x3D;
inline constexpr uint32_t kKeyF5 = 0x3F;
inline constexpr uint32_t kMouseLeft = kDeviceMouse * 256 + 0;
inline constexpr uint32_t kMouseRight = kDeviceMouse * 256 + 1;
