#pragma once
// The output of a machine without a sound device: buffers play and end on
// the wall clock, but nothing is heard. The refill thread moves it along.

#include <chrono>

#include "platform/audio/null_audio_device.h"

class cSilentOutput final : public platform::NullAudioDevice {
public:
    // Plays the frames that the time since the last call covers.
    void CatchUp();

private:
    std::chrono::steady_clock::time_point m_last = std::chrono::steady_clock::now();
};
