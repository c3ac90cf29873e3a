#pragma once
// Keyboard and mouse driven by the test: keys and buttons are held until
// released, movement and wheel add up until read, focus decides acquisition,
// and reads can be made to fail. US layout.
#include <array>

#include "platform/input/input_source.h"

namespace platform {

class ScriptedInputSource final : public InputSource {
 public:
  std::unique_ptr<KeyboardDevice> CreateKeyboard() override;
  std::unique_ptr<MouseDevice> CreateMouse() override;
  bool CursorPosition(int32_t* x, int32_t* y) const override;
  int32_t LayoutKey(int32_t sdlScancode) const override;
  KeyboardLocks Locks() const override { return locks_; }

  void SetKey(uint8_t keyCode, bool held) { keys_[keyCode] = held ? kHeld : 0; }
  void ReleaseAllKeys() { keys_.fill(0); }
  void SetButton(int index, bool held) { buttons_[index & 3] = held ? kHeld : 0; }
  // Moves the pointer: the movement is read once, the position stays.
  void MoveMouse(int32_t dx, int32_t dy);
  void TurnWheel(int32_t notches) { wheel_ += notches * kWheelNotch; }
  void SetCursor(int32_t x, int32_t y) { cursorX_ = x, cursorY_ = y; }
  void SetLocks(KeyboardLocks locks) { locks_ = locks; }
  // Without focus Acquire fails and an acquired device loses its input.
  void SetFocus(bool focus) { focus_ = focus; }
  // The next `count` reads of that device fail as lost input.
  void FailKeyboardReads(int32_t count) { keyboardFailures_ = count; }
  void FailMouseReads(int32_t count) { mouseFailures_ = count; }
  // Devices made after this are not made at all.
  void SetCreateFails(bool fails) { createFails_ = fails; }

  int32_t AcquireCount() const { return acquireCount_; }
  int32_t ReadCount() const { return readCount_; }

 private:
  friend class ScriptedDevice;
  friend class ScriptedKeyboard;
  friend class ScriptedMouse;

  std::array<uint8_t, 256> keys_{};
  uint8_t buttons_[4] = {0, 0, 0, 0};
  int32_t dx_ = 0, dy_ = 0, wheel_ = 0;
  int32_t cursorX_ = 0, cursorY_ = 0;
  KeyboardLocks locks_;
  bool focus_ = true;
  bool createFails_ = false;
  int32_t keyboardFailures_ = 0;
  int32_t mouseFailures_ = 0;
  int32_t acquireCount_ = 0;
  int32_t readCount_ = 0;
};

}  // namespace platform
