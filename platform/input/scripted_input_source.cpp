#include "platform/input/scripted_input_source.h"

#include <algorithm>

#include "platform/input/typed_text.h"

namespace platform {

// Both devices follow the same acquisition rules against the source.
class ScriptedDevice {
 protected:
  explicit ScriptedDevice(ScriptedInputSource& source) : source_(source) {}
  InputResult DoAcquire() {
    ++source_.acquireCount_;
    acquired_ = source_.focus_;
    return acquired_ ? InputResult::kOk : InputResult::kOtherAppHasPriority;
  }
  InputResult Check(int32_t& failures) {
    ++source_.readCount_;
    if (!acquired_) return InputResult::kNotAcquired;
    if (!source_.focus_ || failures > 0) {
      if (failures > 0) --failures;
      acquired_ = false;
      return InputResult::kInputLost;
    }
    return InputResult::kOk;
  }
  ScriptedInputSource& source_;
  bool acquired_ = false;
};

class ScriptedKeyboard final : public KeyboardDevice, ScriptedDevice {
 public:
  explicit ScriptedKeyboard(ScriptedInputSource& s) : ScriptedDevice(s) {}
  InputResult Acquire() override { return DoAcquire(); }
  void Unacquire() override { acquired_ = false; }
  InputResult Read(std::span<uint8_t, 256> keys) override {
    const InputResult r = Check(source_.keyboardFailures_);
    if (Succeeded(r)) std::copy(source_.keys_.begin(), source_.keys_.end(), keys.begin());
    return r;
  }
};

class ScriptedMouse final : public MouseDevice, ScriptedDevice {
 public:
  explicit ScriptedMouse(ScriptedInputSource& s) : ScriptedDevice(s) {}
  InputResult Acquire() override {
    const InputResult r = DoAcquire();
    if (Succeeded(r)) source_.dx_ = source_.dy_ = source_.wheel_ = 0;
    return r;
  }
  void Unacquire() override { acquired_ = false; }
  InputResult Read(MouseState* state) override {
    const InputResult r = Check(source_.mouseFailures_);
    if (!Succeeded(r)) return r;
    state->dx = source_.dx_;
    state->dy = source_.dy_;
    state->wheel = source_.wheel_;
    std::copy(std::begin(source_.buttons_), std::end(source_.buttons_), state->buttons);
    source_.dx_ = source_.dy_ = source_.wheel_ = 0;
    return r;
  }
};

std::unique_ptr<KeyboardDevice> ScriptedInputSource::CreateKeyboard() {
  if (createFails_) return nullptr;
  return std::make_unique<ScriptedKeyboard>(*this);
}

std::unique_ptr<MouseDevice> ScriptedInputSource::CreateMouse() {
  if (createFails_) return nullptr;
  return std::make_unique<ScriptedMouse>(*this);
}

bool ScriptedInputSource::CursorPosition(int32_t* x, int32_t* y) const {
  if (x) *x = cursorX_;
  if (y) *y = cursorY_;
  return true;
}

int32_t ScriptedInputSource::LayoutKey(int32_t sdlScancode) const {
  return UsLayoutKey(sdlScancode);
}

void ScriptedInputSource::MoveMouse(int32_t dx, int32_t dy) {
  dx_ += dx;
  dy_ += dy;
  cursorX_ += dx;
  cursorY_ += dy;
}

}  // namespace platform
