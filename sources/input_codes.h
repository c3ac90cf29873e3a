#pragma once
// The input codes the game reads: device index times 256 plus the key.

#include <cstdint>

#include "graphics/source/directx/win32_input.h"

inline constexpr uint32_t kDeviceKeyboard = 0;

inline constexpr uint32_t kKeyEscape = 0x01;
inline constexpr uint32_t kKeyLeftShift = 0x2A;
inline constexpr uint32_t kKeyF1 = 0x3B;
inline constexpr uint32_t kKeyF2 = 0x3C;
inline constexpr uint32_t kKeyF3 = 0x3D;
inline constexpr uint32_t kKeyF5 = 0x3F;
inline constexpr uint32_t kMouseLeft = kMouseDevice * 256 + 0;
inline constexpr uint32_t kMouseRight = kMouseDevice * 256 + 1;
