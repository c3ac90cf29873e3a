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
    m_device = m_source.CreateKeyboard();
    return m_device != nullptr;
}

void cWin32Keyboard::Update(float)
{
    m_state.Swap();
    bool read = false;
    if (m_device) {
        std::span<uint8_t, 256> keys(m_state.current, cInputState::kSize);
        read = ReadWithRetries(*m_device, [&] { return m_device->Read(keys); });
    }
    // The new buffer still holds the frame before last: replaying it would
    // report presses and releases that did not happen.
    if (!read)
        m_state.RepeatPrevious();
}

void cWin32KeyModifiers::Update(float)
{
    namespace key = platform::key;
    m_state.Swap();
    const uint8_t* keys = m_keyboard ? m_keyboard->current : nullptr;
    auto either = [keys](uint8_t a, uint8_t b) -> uint8_t { return keys && (keys[a] || keys[b]) ? 1 : 0; };
    m_state.current[0] = either(key::kEnter, key::kKeypadEnter);
    m_state.current[1] = either(key::kLeftAlt, key::kRightAlt);
    m_state.current[2] = either(key::kLeftCtrl, key::kRightCtrl);
    m_state.current[3] = either(key::kLeftShift, key::kRightShift);
}

bool cWin32Mouse::Create()
{
    m_device = m_source.CreateMouse();
    const bool swapped = m_source.SwapButtons() != 0;
    m_primaryByte = swapped ? 1 : 0;
    m_secondaryByte = swapped ? 0 : 1;
    return m_device != nullptr;
}

void cWin32Mouse::Update(float seconds)
{
    platform::MouseState mouse;
    const bool read = m_device && ReadWithRetries(*m_device, [&] { return m_device->Read(&mouse); });

    m_state.Swap();
    uint8_t* now = m_state.current;
    if (read) {
        now[m_primaryByte] = mouse.buttons[0] & platform::kHeld;
        now[m_secondaryByte] = mouse.buttons[1] & platform::kHeld;
        now[2] = mouse.buttons[2] & platform::kHeld;
        now[3] = mouse.buttons[3] & platform::kHeld;
    } else {
        m_state.RepeatPrevious();
    }
    // A double click belongs to the frame of the second press only.
    now[kDoubleClickByte] = 0;

    int32_t x = 0, y = 0;
    if (m_source.CursorPosition(&x, &y)) {
        const cVector3 old = m_position;
        m_position = cVector3{static_cast<float>(x), static_cast<float>(y), 0.0f};
        m_delta = cVector3{old.x - m_position.x, old.y - m_position.y, old.z - 0.0f};
    } else {
        m_delta = cVector3{};
    }

    m_secondsSincePress += seconds;
    if (m_secondsSincePress > kDoubleClickSeconds && m_pressCount > 0)
        m_pressCount = 0;
    if (now[0] && !m_state.previous[0]) {
        ++m_pressCount;
        m_secondsSincePress = 0.0f;
    }
    if (m_pressCount > 1) {
        now[kDoubleClickByte] = 1;
        m_pressCount = 0;
    }
}
