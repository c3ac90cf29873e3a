#pragma once
// An output without a sound card: the mixer runs only when a test advances
// its clock, so buffer refills can be checked frame by frame.

#include <cstdint>
#include <vector>

#include "platform/audio/audio_device.h"

namespace platform {

class NullAudioDevice : public AudioDevice {
public:
    // Always ready; output in the given format (1 or 2 channels).
    explicit NullAudioDevice(uint32_t rate = 44100, uint16_t channels = 2);

    // Plays `frames` output frames: returns what the mixer produced
    // (frames * OutputChannels() samples) and moves the play cursors.
    // Silence, with nothing moved, until the output has started.
    std::vector<int16_t> Advance(uint32_t frames);
};

} // namespace platform
