#pragma once
// The three devices of the input service: the keyboard, the modifier keys
// merged from it, and the mouse.

#include <memory>
#include <string>
#include <vector>

#include "graphics/source/directx/input_device.h"
#include "platform/input/input_source.h"

// 256 bytes indexed by DirectInput key code, 0x80 for a held key, and the
// characters of the keys that went down since the last frame.
class cWin32Keyboard : public cInputDevice {
public:
    // The source makes the device and must outlive it.
    explicit cWin32Keyboard(platform::InputSource& source) : mSource(source) {}

    bool Create() override;
    int GetKind() const override { return kKindKeyboard; }
    void Update(float seconds) override;
    void GetState(cInputState** slot) override { *slot = &mState; }
    // In the order typed, each with the Shift of its own moment; empty
    // after a frame that read nothing.
    const std::u16string& GetTyped() const { return mTyped; }

private:
    platform::InputSource& mSource;
    std::unique_ptr<platform::KeyboardDevice> mDevice;
    cInputState mState;
    std::u16string mTyped;
    std::vector<platform::KeyPress> mPresses; // kept for its capacity
};

// Bytes 0 Enter, 1 Alt, 2 Ctrl, 3 Shift: 1 when either key of the pair is
// held in the keyboard's current buffer. Updated after the keyboard, so it
// sees the same frame.
class cWin32KeyModifiers : public cInputDevice {
public:
    // `keyboard` is the keyboard's state; null reads as no key held.
    explicit cWin32KeyModifiers(const cInputState* keyboard) : mKeyboard(keyboard) {}

    bool Create() override { return true; }
    int GetKind() const override { return kKindModifiers; }
    void Update(float seconds) override;
    void GetState(cInputState** slot) override { *slot = &mState; }

private:
    cInputState mState;
    const cInputState* mKeyboard;
};

// Bytes 0 primary, 1 secondary, 2 and 3 further buttons (0x80 held), byte 5
// set for the frame of a double click of the primary button. The position
// is the pointer in client pixels; the movement is old minus new position.
class cWin32Mouse : public cInputDevice {
public:
    // Two primary presses closer than this make a double click.
    static constexpr float kDoubleClickSeconds = 0.25f;
    static constexpr int kDoubleClickByte = 5;

    explicit cWin32Mouse(platform::InputSource& source) : mSource(source) {}

    bool Create() override;
    int GetKind() const override { return kKindMouse; }
    bool IsCountingPresses() const override { return mPressCount > 1; }
    void Update(float seconds) override;
    void GetState(cInputState** slot) override { *slot = &mState; }
    void GetPosition(cVector3** slot) override { *slot = &mPosition; }
    void GetDelta(cVector3** slot) override { *slot = &mDelta; }

private:
    platform::InputSource& mSource;
    std::unique_ptr<platform::MouseDevice> mDevice;
    cInputState mState;
    cVector3 mPosition;
    cVector3 mDelta;
    float mSecondsSincePress = 0.0f;
    int mPressCount = 0;
    // Where the system's buttons 0 and 1 land: swapped when the user swaps
    // the mouse buttons.
    int mPrimaryByte = 0;
    int mSecondaryByte = 1;
};
