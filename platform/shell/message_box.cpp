#include "platform/shell/message_box.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace platform {

namespace {

std::mutex gLock;
MessageBoxHook gHook;      // guarded by gLock
bool gHeadless = false;    // guarded by gLock

bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

Uint32 SdlFlags(MessageBoxIcon icon) {
  switch (icon) {
    case MessageBoxIcon::kWarning: return SDL_MESSAGEBOX_WARNING;
    case MessageBoxIcon::kError: return SDL_MESSAGEBOX_ERROR;
    default: return SDL_MESSAGEBOX_INFORMATION;
  }
}

}  // namespace

void SetMessageBoxHook(MessageBoxHook hook) {
  std::lock_guard<std::mutex> guard(gLock);
  gHook = std::move(hook);
}

void SetMessageBoxesHeadless(bool headless) {
  std::lock_guard<std::mutex> guard(gLock);
  gHeadless = headless;
}

bool DisplayAvailable() {
  if (const char* driver = std::getenv("SDL_VIDEODRIVER")) {
    if (!std::strcmp(driver, "dummy") || !std::strcmp(driver, "offscreen") ||
        !std::strcmp(driver, "evdev"))
      return false;
  }
  return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY");
}

bool ShowMessageBox(MessageBoxIcon icon, const std::string& caption, const std::string& text,
                    SDL_Window* parent) {
  MessageBoxHook hook;
  bool headless;
  {
    std::lock_guard<std::mutex> guard(gLock);
    hook = gHook;
    headless = gHeadless;
  }
  if (!headless && DisplayAvailable() &&
      SDL_ShowSimpleMessageBox(SdlFlags(icon), caption.c_str(), text.c_str(), parent) == 0)
    return true;
  if (hook) {
    hook(icon, caption, text);
  } else {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  }
  return false;
}

}  // namespace platform
