#pragma once
// Keyboard and mouse from SDL's polled state. The devices count as acquired
// only while the application window has input focus. Main thread only.
#include <mutex>

#include "platform/input/input_source.h"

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

  const Window& AppWindow() const { return mWindow; }
  // Wheel movement since the last call, in 120 per notch.
  int32_t TakeWheel();

 private:
  static int WatchEvent(void* self, ::SDL_Event* event);

  const Window& mWindow;
  // SDL keeps no wheel state, so wheel events are summed as they arrive;
  // SDL may deliver them from the thread that pushes them.
  std::mutex mWheelLock;
  int32_t mWheel = 0;  // guarded by mWheelLock
};

}  // namespace platform
