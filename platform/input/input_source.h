#pragma once
// Keyboard and mouse as the input service reads them: polled states, devices
// that must be acquired while the window has input focus, and the typed
// text of the keys being held.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

enum class InputResult {
    kOk,
    kNotAcquired,         // read before Acquire succeeded
    kInputLost,           // focus went away; the device is no longer acquired
    kOtherAppHasPriority, // Acquire while the window lacks input focus
    kNoDevice,
};

inline bool Succeeded(InputResult r)
{
    return r == InputResult::kOk;
}

// Movement since the last read, the wheel in 120 per notch (positive away
// from the user), buttons 0 left, 1 right, 2 middle, 3 first extra; 0x80 held.
struct MouseState {
    int32_t dx = 0;
    int32_t dy = 0;
    int32_t wheel = 0;
    uint8_t buttons[4] = {0, 0, 0, 0};
};
static_assert(sizeof(MouseState) == 16, "the input service copies it as 16 bytes");

inline constexpr int32_t kWheelNotch = 120;
inline constexpr uint8_t kHeld = 0x80;

struct KeyboardLocks {
    bool capsLock = false;
    bool numLock = true;
};

// A key as it went down, with the Shift and lock keys of that moment: keys
// typed faster than the frames keep their order and their case. A source
// that hears the system's own text (the layout's Shift and AltGr levels,
// dead keys, compose, an input method) says what the press typed; then
// `keyCode` may be 0, for text that came without a key of the table (a
// character an input method gave, or a key the table lacks).
struct KeyPress {
    uint8_t keyCode = 0;
    bool shift = false;
    KeyboardLocks locks;
    bool textKnown = false; // `text` is what the system typed: 0 for nothing
    char16_t text = 0;
};

class KeyboardDevice {
public:
    virtual ~KeyboardDevice() = default;
    virtual InputResult Acquire() = 0;
    virtual void Unacquire() = 0;
    // Fills 256 bytes indexed by key code (key_codes.h), kHeld for a held key.
    // On failure `keys` is left as it was.
    virtual InputResult Read(std::span<uint8_t, 256> keys) = 0;
    // Appends the keys that went down since the last call, oldest first
    // (the system's repeats of a held key are not presses).
    virtual void TakePresses(std::vector<KeyPress>* presses) = 0;
};

class MouseDevice {
public:
    virtual ~MouseDevice() = default;
    // Acquiring starts movement and wheel afresh.
    virtual InputResult Acquire() = 0;
    virtual void Unacquire() = 0;
    // On failure `state` is left as it was.
    virtual InputResult Read(MouseState* state) = 0;
};

// Devices refer to their source: the source must outlive them.
class InputSource {
public:
    virtual ~InputSource() = default;

    // Null when the device cannot be made.
    virtual std::unique_ptr<KeyboardDevice> CreateKeyboard() = 0;
    virtual std::unique_ptr<MouseDevice> CreateMouse() = 0;

    // The pointer in pixels of the picture shown in the application window
    // (its client coordinates while the picture is not scaled).
    virtual bool CursorPosition(int32_t* x, int32_t* y) const = 0;
    // Whether the system swaps the primary and secondary buttons. Always 0:
    // X applies the user's swap before the buttons reach us.
    virtual int32_t SwapButtons() const { return 0; }

    // The unshifted key (SDL keycode) the current layout puts on a scancode.
    virtual int32_t LayoutKey(int32_t sdlScancode) const = 0;
    virtual KeyboardLocks Locks() const = 0;

    // The character a press typed; 0 for none. The system's text where the
    // press carries it (the control characters of Backspace, Enter, Tab and
    // Escape, which it gives as no text, from the key), else the layout key
    // under the rules of typed_text.h.
    char16_t CharacterOf(const KeyPress& press) const;
    // What a held key types: by default the layout key under those rules; a
    // source that hears the system's text answers what the key's last press
    // typed (the '@' of a German AltGr+Q, not its 'q').
    virtual char16_t HeldCharacter(uint8_t keyCode, bool shift, KeyboardLocks locks) const;
    // Appends the characters of every held key in `keys` (key-code order)
    // through HeldCharacter; true when `text` is not empty afterwards.
    bool AppendTypedText(std::span<const uint8_t, 256> keys, std::u16string* text) const;
};

} // namespace platform
