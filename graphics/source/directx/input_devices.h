#pragma once
// The three devices of the input service: the keyboard, the modifier keys
// merged from it, and the mouse.

#include <memory>

#include "graphics/source/directx/input_device.h"
#include "platform/input/input_source.h"

// 256 bytes indexed by DirectInput key code, 0x80 for a held key.
class cWin32Keyboard : public cInputDevice {
public:
    // The source makes the device and must outlive it.
    explicit cWin32Keyboard(platform::InputSource& source) : m_source(source) {}

    bool Create() override;
    int GetKind() const override { return kKindKeyboard; }
    void Update(float seconds) override;
    void GetState(cInputState** slot) override { *slot = &m_state; }

private:
    platform::InputSource& m_source;
    std::unique_ptr<platform::KeyboardDevice> m_device;
    cInputState m_state;
};

// Bytes 0 Enter, 1 Alt, 2 Ctrl, 3 Shift: 1 when either key of the pair is
// held in the keyboard's current buffer. Updated after the keyboard, so it
// sees the same frame.
class cWin32KeyModifiers : public cInputDevice {
public:
    // `keyboard` is the keyboard's state; null reads as no key held.
    explicit cWin32KeyModifiers(const cInputState* keyboard) : m_keyboard(keyboard) {}

    bool Create() override { return true; }
    int GetKind() const override { return kKindModifiers; }
    void Update(float seconds) override;
    void GetState(cInputState** slot) override { *slot = &m_state; }

private:
    cInputState m_state;
    const cInputState* m_keyboard;
};

// Bytes 0 primary, 1 secondary, 2 and 3 further buttons (0x80 held), byte 5
// set for the frame of a double click of the primary button. The position
// is the pointer in client pixels; the movement is old minus new position.
class cWin32Mouse : public cInputDevice {
public:
    // Two primary presses closer than this make a double click.
    static constexpr float kDoubleClickSeconds = 0.25f;
    static constexpr int kDoubleClickByte = 5;

    explicit cWin32Mouse(platform::InputSource& source) : m_source(source) {}

    bool Create() override;
    int GetKind() const override { return kKindMouse; }
    bool IsCountingPresses() const override { return m_pressCount > 1; }
    void Update(float seconds) override;
    void GetState(cInputState** slot) override { *slot = &m_state; }
    void GetPosition(cVector3** slot) override { *slot = &m_position; }
    void GetDelta(cVector3** slot) override { *slot = &m_delta; }

private:
    platform::InputSource& m_source;
    std::unique_ptr<platform::MouseDevice> m_device;
    cInputState m_state;
    cVector3 m_position;
    cVector3 m_delta;
    float m_secondsSincePress = 0.0f;
    int m_pressCount = 0;
    // Where the system's buttons 0 and 1 land: swapped when the user swaps
    // the mouse buttons.
    int m_primaryByte = 0;
    int m_secondaryByte = 1;
};
