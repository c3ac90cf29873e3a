#pragma once
// A window destroyed from outside the program (xdotool's windowclose, a
// tool or window manager that destroys it rather than asking it to close).
// Every later request on it fails with an X error, and Xlib's default
// handling of one ends the program at once, unsaved. Those errors are taken
// here instead, and the window counts as lost: the event queue turns that
// into a close request, as the title bar's close is, so the game saves and
// ends. Nothing on other video drivers.
struct SDL_Window;

namespace platform {

// Puts the handler of those errors under the one SDL installs as its video
// starts, once, before it first starts: SDL hands the errors it does not
// take on to the handler it found, and puts that one back as it ends,
// while its connections still report errors.
void HandleLostWindowErrors();
// Watches `window` (one at a time; a later call watches the new one).
void WatchForLostWindow(SDL_Window* window);
// Destroys `window` (SDL_DestroyWindow) and stops watching it.
void DestroyWatchedWindow(SDL_Window* window);
// Whether the watched window was lost since the last call that said so.
bool TakeLostWindow();
// Asks the display whether the watched window still exists: an idle
// program makes no request that would fail.
void CheckWatchedWindow();

} // namespace platform
