#pragma once
// Keeps the presses a polled state would miss: a key or button pressed and
// let go between two reads still reads as held once, so the reader sees
// its press and, at the next read, its release; the keys in the order
// they went down, however many came between two reads; and what each key
// last typed.
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/input/input_source.h"

namespace platform {

template <size_t kCount>
class PressLatch {
public:
    void Press(size_t index)
    {
        if (index < kCount)
            mPressed.set(index);
    }
    void Forget() { mPressed.reset(); }
    // Marks every latched entry held in `held` and forgets the latches.
    void TakeInto(std::span<uint8_t> held)
    {
        for (size_t i = 0; i < kCount && i < held.size(); ++i)
            if (mPressed.test(i))
                held[i] = kHeld;
        mPressed.reset();
    }

private:
    std::bitset<kCount> mPressed;
};

class PressQueue {
public:
    // A reader that stopped taking loses the presses after these.
    static constexpr size_t kMaxPresses = 256;

    // False when the press was lost.
    bool Push(const KeyPress& press)
    {
        if (mPresses.size() >= kMaxPresses)
            return false;
        mPresses.push_back(press);
        return true;
    }
    // The press pushed last and not yet taken; null when none waits.
    KeyPress* Last() { return mPresses.empty() ? nullptr : &mPresses.back(); }
    void Forget() { mPresses.clear(); }
    void TakeInto(std::vector<KeyPress>* presses)
    {
        presses->insert(presses->end(), mPresses.begin(), mPresses.end());
        mPresses.clear();
    }

private:
    std::vector<KeyPress> mPresses;
};

// What each key's last press typed, where the system told it, so that a
// held key reads as the character it typed (AltGr+Q as '@').
class KeyTexts {
public:
    void Note(uint8_t keyCode, char16_t text)
    {
        mKnown.set(keyCode);
        mTexts[keyCode] = text;
    }
    void Drop(uint8_t keyCode) { mKnown.reset(keyCode); }
    void Forget() { mKnown.reset(); }
    // False when no press of the key told its text.
    bool Find(uint8_t keyCode, char16_t* text) const
    {
        if (!mKnown.test(keyCode))
            return false;
        *text = mTexts[keyCode];
        return true;
    }

private:
    std::bitset<256> mKnown;
    char16_t mTexts[256] = {};
};

} // namespace platform
