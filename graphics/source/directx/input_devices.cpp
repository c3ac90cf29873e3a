/*
 * Refreshes the per-frame state of the keyboard, the merged modifier keys and the mouse. Each
 * Update swaps the two buffers of its state and fills the current one, so a press shows as a byte
 * set now and clear in the previous buffer. The modifiers read the keyboard's current buffer, so
 * their Update belongs after the keyboard's.
 */
#include "graphics/source/directx/input_devices.h"

#include <cstring>

#include "platform/input/key_codes.h"

void cInputState::RepeatPrevious()
{
    std::memcpy(current, previous, kSize);
}

namespace {

// Reads; while that fails, acquires and reads again, at most five times.
// A device lost with the focus comes back as soon as Acquire succeeds.
template <class Read, class Device>
bool ReadWithRetries(Device& device, Read read)
{
    // One read plus five retries, so six reads at most. A failed Acquire is still followed by a
    // read, except on the last retry.
    constexpr int kRetries = 5;
    platform::InputResult result = read();
    for (int retry = 0; !platform::Succeeded(result) && retry < kRetries; ++retry) {
        if (!platform::Succeeded(device.Acquire()) && retry == kRetries - 1)
            return false;
        result = read();
    }
    return platform::Succeeded(result);
}

} // namespace

bool cWin32Keyboard::Create()
{
    mDevice = mSource.CreateKeyboard();
    return mDevice != nullptr;
}

void cWin32Keyboard::Update(float)
{
    mState.Swap();
    bool read = false;
    if (mDevice) {
        std::span<uint8_t, 256> keys(mState.current, cInputState::kSize);
        read = ReadWithRetries(*mDevice, [&] { return mDevice->Read(keys); });
    }
    // The new buffer still holds the frame before last: replaying it would
    // report presses and releases that did not happen.
    if (!read)
        mState.RepeatPrevious();
    mTyped.clear();
    if (!read)
        return;
    mPresses.clear();
    mDevice->TakePresses(&mPresses);
    // A press whose character is 0 adds nothing to the typed text.
    for (const platform::KeyPress& press : mPresses)
        if (const char16_t c = mSource.CharacterOf(press))
            mTyped.push_back(c);
}

void cWin32KeyModifiers::Update(float)
{
    namespace key = platform::key;
    mState.Swap();
    const uint8_t* keys = mKeyboard ? mKeyboard->current : nullptr;
    auto either = [keys](uint8_t a, uint8_t b) -> uint8_t { return keys && (keys[a] || keys[b]) ? 1 : 0; };
    mState.current[0] = either(key::kEnter, key::kKeypadEnter);
    mState.current[1] = either(key::kLeftAlt, key::kRightAlt);
    mState.current[2] = either(key::kLeftCtrl, key::kRightCtrl);
    mState.current[3] = either(key::kLeftShift, key::kRightShift);
}

bool cWin32Mouse::Create()
{
    mDevice = mSource.CreateMouse();
    const bool swapped = mSource.SwapButtons() != 0;
    mPrimaryByte = swapped ? 1 : 0;
    mSecondaryByte = swapped ? 0 : 1;
    return mDevice != nullptr;
}

void cWin32Mouse::Update(float seconds)
{
    platform::MouseState mouse;
    const bool read = mDevice && ReadWithRetries(*mDevice, [&] { return mDevice->Read(&mouse); });

    mState.Swap();
    // Stays valid below, because RepeatPrevious copies bytes into the current buffer and swaps
    // nothing.
    uint8_t* now = mState.current;
    if (read) {
        now[mPrimaryByte] = mouse.buttons[0] & platform::kHeld;
        now[mSecondaryByte] = mouse.buttons[1] & platform::kHeld;
        now[2] = mouse.buttons[2] & platform::kHeld;
        now[3] = mouse.buttons[3] & platform::kHeld;
    } else {
        mState.RepeatPrevious();
    }
    // A double click belongs to the frame of the second press only.
    now[kDoubleClickByte] = 0;

    int32_t x = 0, y = 0;
    if (mSource.CursorPosition(&x, &y)) {
        // Moving from x 100 to 110 gives a movement of -10. When the cursor cannot be read, the
        // position stays.
        const cVector3 old = mPosition;
        mPosition = cVector3{static_cast<float>(x), static_cast<float>(y), 0.0f};
        mDelta = cVector3{old.x - mPosition.x, old.y - mPosition.y, old.z - 0.0f};
    } else {
        mDelta = cVector3{};
    }

    // Time is added before the press is looked at. A second press 0.2 seconds after the first
    // brings the count to 2, which sets the double-click byte and clears the count; after 0.3
    // seconds the count has been dropped, and the press starts a new pair.
    mSecondsSincePress += seconds;
    if (mSecondsSincePress > kDoubleClickSeconds && mPressCount > 0)
        mPressCount = 0;
    if (now[0] && !mState.previous[0]) {
        ++mPressCount;
        mSecondsSincePress = 0.0f;
    }
    if (mPressCount > 1) {
        now[kDoubleClickByte] = 1;
        mPressCount = 0;
    }
}
