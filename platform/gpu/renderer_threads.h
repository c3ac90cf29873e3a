#pragma once

namespace platform {

// Before the first window (and before other threads read the environment):
// asks Mesa's software renderer for one drawing thread more than the cores
// this process may run on, unless LP_NUM_THREADS is already set or there is
// only one core. Other drivers do not read it.
//
// With one drawing thread per core, a core that the game's own threads
// hold for a moment (the render thread, the loader, the sound) leaves a
// frame's tiles waiting for it: on two cores the frames swung between
// about 4 and 7.5 ms. With one more, the other core draws them.
void AskSoftwareRendererForSpareThread();

} // namespace platform
