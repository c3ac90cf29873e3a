#pragma once

#include <string>

// The scene side of "cftool show", apart from the window side: their
// headers do not mix.
namespace cftool {

// The game's design size: the scenes are laid out in these units.
inline constexpr int kGameWidth = 1024, kGameHeight = 768;

// The graphics device on the application window, the input service, and
// the description NAME of PATH built under the scene's camera.
bool StartShowScene(int width, int height, const std::string& path, const std::string& name, std::string& error);
// Input, scene update, then the name of the topmost drawn object under the
// mouse ("-" for none).
std::string StepShowScene(float seconds);
// One frame.
void RenderShowScene();
// Escape was pressed this frame.
bool IsShowEscapePressed();

} // namespace cftool
