#pragma once
// What every input device of the input service offers: a double-buffered
// 256-byte state, and for pointing devices a position and a movement.

#include <cstdint>

#include "graphics/source/directx/vector.h"

// Key codes: (device index << 8) | key. Devices are added in the order
// keyboard (DirectInput key codes), modifier keys, mouse.
inline constexpr uint32_t kInputKeyEscape = 0x001; // keyboard, DirectInput code 1
inline constexpr uint32_t kInputKeyEnter = 0x100;  // main or keypad Enter
inline constexpr uint32_t kInputKeyAlt = 0x101;    // left or right
inline constexpr uint32_t kInputKeyCtrl = 0x102;   // left or right
inline constexpr uint32_t kInputKeyShift = 0x103;  // left or right
inline constexpr uint32_t kInputMousePrimary = 0x200;
inline constexpr uint32_t kInputMouseSecondary = 0x201;
inline constexpr uint32_t kInputMouseButton3 = 0x202;
inline constexpr uint32_t kInputMouseButton4 = 0x203;
inline constexpr uint32_t kInputMouseDoubleClick = 0x205; // set for one frame

inline constexpr uint32_t InputDeviceOfCode(uint32_t code)
{
    return (code >> 8) & 0xF;
}
inline constexpr uint32_t InputKeyOfCode(uint32_t code)
{
    return code & 0xFF;
}

// This frame's bytes and the last frame's. Each update swaps the two and
// fills the new current buffer.
struct cInputState {
    static constexpr uint32_t kSize = 256;

    cInputState() = default;
    // The pointers point into the object itself.
    cInputState(const cInputState&) = delete;
    cInputState& operator=(const cInputState&) = delete;

    void Swap()
    {
        uint8_t* t = current;
        current = previous;
        previous = t;
    }
    // A frame that read nothing: this frame is the last one again, so no
    // byte counts as changed.
    void RepeatPrevious();

    uint8_t bufferA[kSize] = {};
    uint8_t bufferB[kSize] = {};
    uint8_t* current = bufferA;
    uint8_t* previous = bufferB;
};

class cInputDevice {
public:
    enum Kind : int { kKindKeyboard = 0, kKindModifiers = 1, kKindMouse = 2 };

    // Makes the system device; false when it cannot be had. A device that
    // failed stays usable: its reads fail and its state stays unchanged.
    virtual bool Create() = 0;
    virtual int GetKind() const = 0;
    // How many devices of this kind the service accepts.
    virtual int GetMaxCount() const { return 1; }
    virtual bool IsCountingPresses() const { return false; }
    virtual ~cInputDevice() = default;
    virtual void Update(float seconds) = 0;
    // Each writes the address of the device's own record into the slot;
    // devices without a position or movement leave the slot alone.
    virtual void GetState(cInputState** slot) = 0;
    // Positions and movements: x, y in client pixels, z always 0.
    virtual void GetPosition(cVector3** /*slot*/) {}
    virtual void OnHook() {}
    virtual void GetDelta(cVector3** /*slot*/) {}
};
