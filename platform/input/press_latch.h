#pragma once
// Keeps the presses a polled state would miss: a key or button pressed and
// let go between two reads still reads as held once, so the reader sees
// its press and, at the next read, its release.
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/input/input_source.h"

namespace platform {

template <size_t kCount>
class PressLatch {
 public:
  void Press(size_t index) {
    if (index < kCount) mPressed.set(index);
  }
  void Forget() { mPressed.reset(); }
  // Marks every latched entry held in `held` and forgets the latches.
  void TakeInto(std::span<uint8_t> held) {
    for (size_t i = 0; i < kCount && i < held.size(); ++i)
      if (mPressed.test(i)) held[i] = kHeld;
    mPressed.reset();
  }

 private:
  std::bitset<kCount> mPressed;
};

}  // namespace platform
