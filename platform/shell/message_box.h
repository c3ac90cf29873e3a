#pragma once
// Message boxes: on screen when there is a display, otherwise handed to a
// hook (the log). A run without a display never blocks on one.
#include <functional>
#include <string>

struct SDL_Window;

namespace platform {

enum class MessageBoxIcon { kInformation, kWarning, kError };

using MessageBoxHook = std::function<void(MessageBoxIcon icon, const std::string& caption, const std::string& text)>;

// Where boxes go when none can be shown (none set: standard error).
void SetMessageBoxHook(MessageBoxHook hook);
// Sends every box to the hook even with a display (tests, tools under Xvfb).
void SetMessageBoxesHeadless(bool headless);

// Whether a box could appear on screen: a display is named and SDL's video
// driver is not one of the offscreen ones.
bool DisplayAvailable();

// Shows the box and waits for it to be dismissed; returns false when it went
// to the hook instead. A termination signal (SIGTERM, SIGINT) ends the wait:
// the box closes unanswered and goes to the hook, and the window's queue
// holds the close request. Texts are UTF-8.
bool ShowMessageBox(MessageBoxIcon icon, const std::string& caption, const std::string& text,
                    SDL_Window* parent = nullptr);

} // namespace platform
