#pragma once

// The OpenGL 3.3 core GPU systems. The device's conventions (row vectors,
// depth 0..1, pixel centres at integers, row 0 the top of every surface)
// hold on the CPU side; the conversion happens here: matrices are uploaded
// unchanged, clip control gives an upper-left origin and 0..1 depth, the
// back buffer is a framebuffer of our own, blitted upside up at Present.

#include <memory>
#include <string>

#include "platform/gpu/gpu_system.h"

struct SDL_Window;

namespace platform {

// Draws into an application window made with SDL_WINDOW_OPENGL; the window
// must outlive every device. The desktop's display modes come from SDL.
std::unique_ptr<GpuSystem> CreateWindowGpuSystem(SDL_Window* window);

// Draws offscreen: EGL surfaceless where Mesa offers it, else a hidden SDL
// window. Null (with the reasons in `why`) when neither works.
std::unique_ptr<GpuSystem> CreateOffscreenGpuSystem(std::string* why = nullptr);

} // namespace platform
