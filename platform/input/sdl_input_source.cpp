#include "platform/input/sdl_input_source.h"

#include <SDL.h>

#include <algorithm>

#include "platform/input/key_codes.h"
#include "platform/input/typed_text.h"
#include "platform/window/utf16.h"
#include "platform/window/window.h"

namespace platform {

namespace {

// Shared by both devices: acquired only while the window has focus; losing
// focus unacquires, as a foreground device does.
class Acquisition {
public:
    explicit Acquisition(const Window& window) : mWindow(window) {}
    InputResult Acquire()
    {
        mAcquired = mWindow.HasInputFocus();
        return mAcquired ? InputResult::kOk : InputResult::kOtherAppHasPriority;
    }
    void Unacquire() { mAcquired = false; }
    InputResult Check()
    {
        if (!mAcquired)
            return InputResult::kNotAcquired;
        if (!mWindow.HasInputFocus()) {
            mAcquired = false;
            return InputResult::kInputLost;
        }
        return InputResult::kOk;
    }

private:
    const Window& mWindow;
    bool mAcquired = false;
};

class SdlKeyboard final : public KeyboardDevice {
public:
    explicit SdlKeyboard(SdlInputSource& source) : mSource(source), mAcq(source.AppWindow()) {}
    InputResult Acquire() override { return mAcq.Acquire(); }
    void Unacquire() override { mAcq.Unacquire(); }
    InputResult Read(std::span<uint8_t, 256> keys) override
    {
        const InputResult r = mAcq.Check();
        if (!Succeeded(r))
            return r;
        int count = 0;
        const Uint8* state = SDL_GetKeyboardState(&count);
        std::fill(keys.begin(), keys.end(), uint8_t{0});
        for (int sc = 0; state && sc < count; ++sc) {
            if (!state[sc])
                continue;
            if (const uint8_t code = KeyCodeFromScancode(sc))
                keys[code] = kHeld;
        }
        mSource.TakeKeyPresses(keys);
        return InputResult::kOk;
    }
    void TakePresses(std::vector<KeyPress>* presses) override { mSource.TakeTypedKeys(presses); }

private:
    SdlInputSource& mSource;
    Acquisition mAcq;
};

class SdlMouse final : public MouseDevice {
public:
    explicit SdlMouse(SdlInputSource& source) : mSource(source), mAcq(source.AppWindow()) {}
    InputResult Acquire() override
    {
        const InputResult r = mAcq.Acquire();
        if (Succeeded(r)) {
            SDL_GetRelativeMouseState(nullptr, nullptr); // start movement afresh
            mSource.TakeWheel();
            mSource.ForgetPresses();
        }
        return r;
    }
    void Unacquire() override { mAcq.Unacquire(); }
    InputResult Read(MouseState* state) override
    {
        const InputResult r = mAcq.Check();
        if (!Succeeded(r))
            return r;
        int dx = 0, dy = 0;
        SDL_GetRelativeMouseState(&dx, &dy);
        // SDL holds a button down until its window sees it let go. Let go
        // while the window could not see it (the focus gone to another
        // window, the window minimised, in the middle of a press), it would
        // stay down for good: a drag the player ended going on when they
        // come back, and their next press not seen. Down counts only while
        // the pointer itself still holds the button.
        const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr) & SDL_GetGlobalMouseState(nullptr, nullptr);
        state->dx = dx;
        state->dy = dy;
        state->wheel = mSource.TakeWheel();
        state->buttons[0] = (buttons & SDL_BUTTON_LMASK) ? kHeld : 0;
        state->buttons[1] = (buttons & SDL_BUTTON_RMASK) ? kHeld : 0;
        state->buttons[2] = (buttons & SDL_BUTTON_MMASK) ? kHeld : 0;
        state->buttons[3] = (buttons & SDL_BUTTON_X1MASK) ? kHeld : 0;
        mSource.TakeButtonPresses(state->buttons);
        return InputResult::kOk;
    }

private:
    SdlInputSource& mSource;
    Acquisition mAcq;
};

} // namespace

SdlInputSource::SdlInputSource(const Window& window) : mWindow(window)
{
    // On by default on a desktop; asked for all the same, since the typed
    // characters come from it.
    SDL_StartTextInput();
    SDL_AddEventWatch(&SdlInputSource::WatchEvent, this);
}

SdlInputSource::~SdlInputSource()
{
    SDL_DelEventWatch(&SdlInputSource::WatchEvent, this);
}

int SdlInputSource::WatchEvent(void* self, SDL_Event* event)
{
    auto* source = static_cast<SdlInputSource*>(self);
    if (event->type == SDL_MOUSEWHEEL) {
        const int sign = event->wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
        std::lock_guard<std::mutex> guard(source->mEventLock);
        source->mWheel += event->wheel.y * sign * kWheelNotch;
    } else if (event->type == SDL_MOUSEBUTTONDOWN) {
        static constexpr uint8_t kByButton[] = {4, 0, 2, 1, 3}; // SDL's 1 left, 2 middle, 3 right, 4 first extra
        if (event->button.button < sizeof kByButton) {
            std::lock_guard<std::mutex> guard(source->mEventLock);
            source->mButtonPresses.Press(kByButton[event->button.button]);
        }
    } else if (event->type == SDL_KEYDOWN) {
        source->TakeKeyDown(KeyCodeFromScancode(event->key.keysym.scancode), event->key.repeat != 0,
                            event->key.keysym.mod);
        return 1;
    } else if (event->type == SDL_TEXTINPUT) {
        source->TakeText(event->text.text);
        return 1;
    }
    if (event->type != SDL_KEYUP && event->type != SDL_TEXTEDITING) {
        // Anything else between a key and a text event parts them.
        std::lock_guard<std::mutex> guard(source->mEventLock);
        source->mTextGoesTo = TextGoesTo::kOwnPresses;
    }
    return 1; // the event stays in the queue for the window's handler
}

void SdlInputSource::TakeKeyDown(uint8_t code, bool repeat, uint16_t mod)
{
    std::lock_guard<std::mutex> guard(mEventLock);
    if (repeat) {
        mTextGoesTo = TextGoesTo::kNowhere;
        return;
    }
    if (!code) {
        mTextGoesTo = TextGoesTo::kOwnPresses; // its text types all the same
        return;
    }
    // The modifiers of this moment: by the next read Shift may be up.
    KeyPress press{code, (mod & KMOD_SHIFT) != 0, KeyboardLocks{(mod & KMOD_CAPS) != 0, (mod & KMOD_NUM) != 0}};
    press.textKnown = SDL_IsTextInputActive() == SDL_TRUE;
    mKeyPresses.Press(code);
    if (press.textKnown)
        mKeyTexts.Note(code, 0);
    else
        mKeyTexts.Drop(code);
    const bool kept = mTypedKeys.Push(press);
    mTextGoesTo = !press.textKnown ? TextGoesTo::kOwnPresses : kept ? TextGoesTo::kLastPress : TextGoesTo::kNowhere;
}

void SdlInputSource::TakeText(const char* utf8)
{
    std::lock_guard<std::mutex> guard(mEventLock);
    const TextGoesTo goesTo = mTextGoesTo;
    mTextGoesTo = TextGoesTo::kOwnPresses;
    if (goesTo == TextGoesTo::kNowhere)
        return;
    KeyPress* last = goesTo == TextGoesTo::kLastPress ? mTypedKeys.Last() : nullptr;
    const std::u16string text = Utf8ToUtf16(utf8 ? utf8 : "");
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A character beyond U+FFFF comes as a pair, and goes as one.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        const char16_t unit = TypedUnit(c);
        if (!unit)
            continue;
        if (last && !last->text) {
            last->text = unit;
            mKeyTexts.Note(last->keyCode, unit);
            continue;
        }
        KeyPress press;
        press.textKnown = true;
        press.text = unit;
        mTypedKeys.Push(press);
    }
}

char16_t SdlInputSource::HeldCharacter(uint8_t keyCode, bool shift, KeyboardLocks locks) const
{
    char16_t text = 0;
    bool known = false;
    {
        std::lock_guard<std::mutex> guard(mEventLock);
        known = mKeyTexts.Find(keyCode, &text);
    }
    if (known)
        return text ? text : ControlCharacter(keyCode);
    return InputSource::HeldCharacter(keyCode, shift, locks);
}

void SdlInputSource::TakeKeyPresses(std::span<uint8_t, 256> keys)
{
    std::lock_guard<std::mutex> guard(mEventLock);
    mKeyPresses.TakeInto(keys);
}

void SdlInputSource::TakeTypedKeys(std::vector<KeyPress>* presses)
{
    std::lock_guard<std::mutex> guard(mEventLock);
    mTypedKeys.TakeInto(presses);
}

void SdlInputSource::TakeButtonPresses(std::span<uint8_t, 4> buttons)
{
    std::lock_guard<std::mutex> guard(mEventLock);
    mButtonPresses.TakeInto(buttons);
}

void SdlInputSource::ForgetPresses()
{
    std::lock_guard<std::mutex> guard(mEventLock);
    mButtonPresses.Forget();
    mKeyPresses.Forget();
    mTypedKeys.Forget();
    mTextGoesTo = TextGoesTo::kOwnPresses;
}

int32_t SdlInputSource::TakeWheel()
{
    std::lock_guard<std::mutex> guard(mEventLock);
    const int32_t w = mWheel;
    mWheel = 0;
    return w;
}

std::unique_ptr<KeyboardDevice> SdlInputSource::CreateKeyboard()
{
    return std::make_unique<SdlKeyboard>(*this);
}

std::unique_ptr<MouseDevice> SdlInputSource::CreateMouse()
{
    return std::make_unique<SdlMouse>(*this);
}

bool SdlInputSource::CursorPosition(int32_t* x, int32_t* y) const
{
    int32_t cx = 0, cy = 0;
    if (!mWindow.CursorInClient(&cx, &cy))
        return false;
    // Into the picture's pixels, which a full screen shows scaled.
    mWindow.ClientToPicture(&cx, &cy);
    if (x)
        *x = cx;
    if (y)
        *y = cy;
    return true;
}

int32_t SdlInputSource::LayoutKey(int32_t sdlScancode) const
{
    return SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(sdlScancode));
}

KeyboardLocks SdlInputSource::Locks() const
{
    const SDL_Keymod mod = SDL_GetModState();
    return KeyboardLocks{(mod & KMOD_CAPS) != 0, (mod & KMOD_NUM) != 0};
}

} // namespace platform
