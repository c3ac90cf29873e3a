#pragma once
// What SDL does not offer for its X11 windows.
struct SDL_Window;

namespace platform {

// The display paints the window black wherever it shows before the program
// has drawn there (until the first frame); nothing on other video drivers.
void PaintBlackBeforeDrawing(SDL_Window* window);

} // namespace platform
