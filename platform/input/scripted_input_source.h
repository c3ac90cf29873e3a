#pragma once
// Keyboard and mouse driven by the test: keys and buttons are held until
// released, and a press released before the next read still reads as held
// once; the keys that went down are queued in order (not while the focus
// is away); movement and wheel add up until read, focus decides
// acquisition, and reads can be made to fail. US layout, unless a key is
// typed with the text a system layout would give it (TypeKey), or text
// comes without a key (TypeText).
#include <array>
#include <string_view>

#include "platform/input/input_source.h"
#include "platform/input/press_latch.h"

namespace platform {

class ScriptedInputSource final : public InputSource {
public:
    std::unique_ptr<KeyboardDevice> CreateKeyboard() override;
    std::unique_ptr<MouseDevice> CreateMouse() override;
    bool CursorPosition(int32_t* x, int32_t* y) const override;
    int32_t LayoutKey(int32_t sdlScancode) const override;
    KeyboardLocks Locks() const override { return mLocks; }
    char16_t HeldCharacter(uint8_t keyCode, bool shift, KeyboardLocks locks) const override;

    // A press tells no text: its character is the US layout's.
    void SetKey(uint8_t keyCode, bool held);
    // Down with the text the system typed for it (a German AltGr+Q's '@';
    // 0 for a key that types nothing, as a dead key); held, it reads as
    // that text. SetKey(keyCode, false) lets it go.
    void TypeKey(uint8_t keyCode, char16_t text);
    // Text that comes without a key (an input method's, a character no key
    // of the layout has): each unit a press of its own, as the SDL source
    // gives it (control characters and surrogates left out).
    void TypeText(std::u16string_view text);
    void ReleaseAllKeys() { mKeys.fill(0); }
    void SetButton(int index, bool held)
    {
        mButtons[index & 3] = held ? kHeld : 0;
        if (held)
            mButtonPresses.Press(index & 3);
    }
    // Moves the pointer: the movement is read once, the position stays.
    void MoveMouse(int32_t dx, int32_t dy);
    void TurnWheel(int32_t notches) { mWheel += notches * kWheelNotch; }
    void SetCursor(int32_t x, int32_t y) { mCursorX = x, mCursorY = y; }
    void SetLocks(KeyboardLocks locks) { mLocks = locks; }
    // Without focus Acquire fails and an acquired device loses its input.
    void SetFocus(bool focus) { mFocus = focus; }
    // The next `count` reads of that device fail as lost input.
    void FailKeyboardReads(int32_t count) { mKeyboardFailures = count; }
    void FailMouseReads(int32_t count) { mMouseFailures = count; }
    // Devices made after this are not made at all.
    void SetCreateFails(bool fails) { mCreateFails = fails; }

    int32_t AcquireCount() const { return mAcquireCount; }
    int32_t ReadCount() const { return mReadCount; }

private:
    friend class ScriptedDevice;
    friend class ScriptedKeyboard;
    friend class ScriptedMouse;

    void SetKeyWithText(uint8_t keyCode, bool held, bool textKnown, char16_t text);

    std::array<uint8_t, 256> mKeys{};
    uint8_t mButtons[4] = {0, 0, 0, 0};
    PressLatch<256> mKeyPresses;
    PressQueue mTypedKeys;
    KeyTexts mKeyTexts;
    PressLatch<4> mButtonPresses;
    int32_t mDx = 0, mDy = 0, mWheel = 0;
    int32_t mCursorX = 0, mCursorY = 0;
    KeyboardLocks mLocks;
    bool mFocus = true;
    bool mCreateFails = false;
    int32_t mKeyboardFailures = 0;
    int32_t mMouseFailures = 0;
    int32_t mAcquireCount = 0;
    int32_t mReadCount = 0;
};

} // namespace platform
