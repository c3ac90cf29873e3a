/*
 * Plays keyboard and mouse from state that a test sets by hand. The setters write held keys,
 * latches, queued presses and movement into the source; the devices keep only a reference to it
 * and their own acquired flag, and copy the state out when read. A read succeeds only after an
 * Acquire made under focus, and a lost read calls for another Acquire. Two devices of one kind
 * share the same latches and movement, so the first to read takes them.
 */
#include "platform/input/scripted_input_source.h"

#include <algorithm>

#include "platform/input/key_codes.h"
#include "platform/input/typed_text.h"

namespace platform {

// Both devices follow the same acquisition rules against the source.
class ScriptedDevice {
protected:
    explicit ScriptedDevice(ScriptedInputSource& source) : mSource(source) {}
    InputResult DoAcquire()
    {
        ++mSource.mAcquireCount;
        mAcquired = mSource.mFocus;
        return mAcquired ? InputResult::kOk : InputResult::kOtherAppHasPriority;
    }
    // A read without acquisition returns before the failure count is touched. With a count of 2
    // the reader sees lost, Acquire, lost, Acquire, kOk; a read in between gives kNotAcquired and
    // uses up nothing.
    InputResult Check(int32_t& failures)
    {
        ++mSource.mReadCount;
        if (!mAcquired)
            return InputResult::kNotAcquired;
        if (!mSource.mFocus || failures > 0) {
            if (failures > 0)
                --failures;
            mAcquired = false;
            return InputResult::kInputLost;
        }
        return InputResult::kOk;
    }
    ScriptedInputSource& mSource;
    bool mAcquired = false;
};

class ScriptedKeyboard final : public KeyboardDevice, ScriptedDevice {
public:
    explicit ScriptedKeyboard(ScriptedInputSource& s) : ScriptedDevice(s) {}
    InputResult Acquire() override { return DoAcquire(); }
    void Unacquire() override { mAcquired = false; }
    InputResult Read(std::span<uint8_t, 256> keys) override
    {
        const InputResult r = Check(mSource.mKeyboardFailures);
        if (Succeeded(r)) {
            std::copy(mSource.mKeys.begin(), mSource.mKeys.end(), keys.begin());
            // Must follow the copy, which would wipe the latched marks. A failed read leaves the
            // latches for the next good one.
            mSource.mKeyPresses.TakeInto(keys);
        }
        return r;
    }
    void TakePresses(std::vector<KeyPress>* presses) override { mSource.mTypedKeys.TakeInto(presses); }
};

class ScriptedMouse final : public MouseDevice, ScriptedDevice {
public:
    explicit ScriptedMouse(ScriptedInputSource& s) : ScriptedDevice(s) {}
    InputResult Acquire() override
    {
        const InputResult r = DoAcquire();
        // A refused Acquire keeps the gathered movement and presses.
        if (Succeeded(r)) {
            mSource.mDx = mSource.mDy = mSource.mWheel = 0;
            mSource.mButtonPresses.Forget();
        }
        return r;
    }
    void Unacquire() override { mAcquired = false; }
    InputResult Read(MouseState* state) override
    {
        const InputResult r = Check(mSource.mMouseFailures);
        if (!Succeeded(r))
            return r;
        state->dx = mSource.mDx;
        state->dy = mSource.mDy;
        state->wheel = mSource.mWheel;
        std::copy(std::begin(mSource.mButtons), std::end(mSource.mButtons), state->buttons);
        mSource.mButtonPresses.TakeInto(state->buttons);
        // Cleared only after a good read, so movement made before a failed one is not lost by it.
        mSource.mDx = mSource.mDy = mSource.mWheel = 0;
        return r;
    }
};

std::unique_ptr<KeyboardDevice> ScriptedInputSource::CreateKeyboard()
{
    if (mCreateFails)
        return nullptr;
    return std::make_unique<ScriptedKeyboard>(*this);
}

std::unique_ptr<MouseDevice> ScriptedInputSource::CreateMouse()
{
    if (mCreateFails)
        return nullptr;
    return std::make_unique<ScriptedMouse>(*this);
}

bool ScriptedInputSource::CursorPosition(int32_t* x, int32_t* y) const
{
    if (x)
        *x = mCursorX;
    if (y)
        *y = mCursorY;
    return true;
}

int32_t ScriptedInputSource::LayoutKey(int32_t sdlScancode) const
{
    return UsLayoutKey(sdlScancode);
}

void ScriptedInputSource::SetKey(uint8_t keyCode, bool held)
{
    SetKeyWithText(keyCode, held, false, 0);
}

void ScriptedInputSource::TypeKey(uint8_t keyCode, char16_t text)
{
    SetKeyWithText(keyCode, true, true, text);
}

void ScriptedInputSource::SetKeyWithText(uint8_t keyCode, bool held, bool textKnown, char16_t text)
{
    // Taken before the new state is stored: a second press without a release sets the latch again
    // but queues no KeyPress, like the system's repeats.
    const bool wasHeld = mKeys[keyCode] != 0;
    mKeys[keyCode] = held ? kHeld : 0;
    if (!held)
        return;
    mKeyPresses.Press(keyCode);
    // Keys typed into another window are not ours.
    if (wasHeld || !mFocus)
        return;
    // Each new press replaces or drops the old text, so a key typed as '@' and later pressed
    // through SetKey reads by the layout again.
    if (textKnown)
        mKeyTexts.Note(keyCode, text);
    else
        mKeyTexts.Drop(keyCode);
    // mKeys already holds this key, so a press of Shift itself records shift as true.
    KeyPress press{keyCode, mKeys[key::kLeftShift] || mKeys[key::kRightShift], mLocks};
    press.textKnown = textKnown;
    press.text = text;
    mTypedKeys.Push(press);
}

void ScriptedInputSource::TypeText(std::u16string_view text)
{
    if (!mFocus)
        return;
    // keyCode stays 0 and mKeyTexts is left alone, since no key is held for these units.
    for (char16_t unit : text) {
        KeyPress press;
        press.textKnown = true;
        press.text = TypedUnit(unit);
        if (press.text)
            mTypedKeys.Push(press);
    }
}

char16_t ScriptedInputSource::HeldCharacter(uint8_t keyCode, bool shift, KeyboardLocks locks) const
{
    char16_t text = 0;
    // A known text of 0 does not fall through to the layout, or a held dead key would read as a
    // plain character.
    if (mKeyTexts.Find(keyCode, &text))
        return text ? text : ControlCharacter(keyCode);
    return InputSource::HeldCharacter(keyCode, shift, locks);
}

void ScriptedInputSource::MoveMouse(int32_t dx, int32_t dy)
{
    mDx += dx;
    mDy += dy;
    mCursorX += dx;
    mCursorY += dy;
}

} // namespace platform
