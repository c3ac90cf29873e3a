#pragma once
// What SDL does not offer for its X11 windows.
struct SDL_Window;

namespace platform {

// The display paints the window black wherever it shows before the program
// has drawn there (until the first frame); nothing on other video drivers.
void PaintBlackBeforeDrawing(SDL_Window* window);

// The pointer as the display has it now, on the screen and in the window's
// client coordinates (wherever it lies); false on other video drivers or
// when the pointer is on another screen.
bool PointerOnDisplay(SDL_Window* window, int* rootX, int* rootY, int* x, int* y);

} // namespace platform
