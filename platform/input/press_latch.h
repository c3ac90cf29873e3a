#pragma once
// Keeps the presses a polled state would miss: a key or button pressed and
// let go between two reads still reads as held once, so the reader sees
// its press and, at the next read, its release; and the keys in the order
// they went down, however many came between two reads.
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

    void Push(const KeyPress& press)
    {
        if (mPresses.size() < kMaxPresses)
            mPresses.push_back(press);
    }
    void Forget() { mPresses.clear(); }
    void TakeInto(std::vector<KeyPress>* presses)
    {
        presses->insert(presses->end(), mPresses.begin(), mPresses.end());
        mPresses.clear();
    }

private:
    std::vector<KeyPress> mPresses;
};

} // namespace platform
