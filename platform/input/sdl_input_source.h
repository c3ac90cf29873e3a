#pragma once
// Keyboard and mouse from SDL's polled state, with the presses seen in
// its events kept until the next read, so that a key or button pressed
// and let go between two frames still reads as held once. What a key
// types comes from SDL's text input, the system's own translation (the
// layout's Shift and AltGr levels, dead keys, compose, an input method):
// each text event goes with the key press just before it, or stands as a
// press of no key; the text of the system's key repeats is dropped, since
// the game repeats a held key at its own pace. The devices count as
// acquired only while the application window has input focus. Main
// thread only.
#include <mutex>
#include <span>

#include "platform/input/input_source.h"
#include "platform/input/press_latch.h"

union SDL_Event;

namespace platform {

class Window;

class SdlInputSource final : public InputSource {
public:
    // `window` gives focus and the client origin; it must outlive the source.
    explicit SdlInputSource(const Window& window);
    ~SdlInputSource() override;

    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    std::unique_ptr<KeyboardDevice> CreateKeyboard() override;
    std::unique_ptr<MouseDevice> CreateMouse() override;
    bool CursorPosition(int32_t* x, int32_t* y) const override;
    int32_t LayoutKey(int32_t sdlScancode) const override;
    KeyboardLocks Locks() const override;
    char16_t HeldCharacter(uint8_t keyCode, bool shift, KeyboardLocks locks) const override;

    const Window& AppWindow() const { return mWindow; }
    // Wheel movement since the last call, in 120 per notch.
    int32_t TakeWheel();
    // Marks the keys (by key code) or the buttons pressed since the last
    // call held; Forget drops what was pressed before an acquisition.
    void TakeKeyPresses(std::span<uint8_t, 256> keys);
    // The keys that went down since the last call, oldest first.
    void TakeTypedKeys(std::vector<KeyPress>* presses);
    void TakeButtonPresses(std::span<uint8_t, 4> buttons);
    void ForgetPresses();

private:
    // Where the next text event goes: SDL sends a key's text right after
    // its key-down event.
    enum class TextGoesTo : uint8_t {
        kOwnPresses, // no key just went down: each character is a press of its own
        kLastPress,  // a key just went down and its press waits for its text
        kNowhere,    // a system repeat, or a press the queue had no room for
    };

    static int WatchEvent(void* self, ::SDL_Event* event);
    void TakeKeyDown(uint8_t keyCode, bool repeat, uint16_t mod);
    void TakeText(const char* utf8);

    const Window& mWindow;
    // SDL keeps no wheel state and its button and key states forget a press
    // let go before the read, so the events are taken as they arrive; SDL
    // may deliver them from the thread that pushes them.
    mutable std::mutex mEventLock;
    int32_t mWheel = 0;                               // guarded by mEventLock
    PressLatch<256> mKeyPresses;                      // guarded by mEventLock
    PressQueue mTypedKeys;                            // guarded by mEventLock
    KeyTexts mKeyTexts;                               // guarded by mEventLock
    TextGoesTo mTextGoesTo = TextGoesTo::kOwnPresses; // guarded by mEventLock
    PressLatch<4> mButtonPresses;                     // guarded by mEventLock
};

} // namespace platform
