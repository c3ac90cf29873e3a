/*
 * Runs the mixer on the thread that calls Advance.
 */
#include "platform/audio/null_audio_device.h"

#include "platform/audio/audio_mixer.h"

namespace platform {

NullAudioDevice::NullAudioDevice(uint32_t rate, uint16_t channels)
{
    SetMixer(std::make_shared<AudioMixer>(rate, channels));
}

std::vector<int16_t> NullAudioDevice::Advance(uint32_t frames)
{
    // Sized by the mixer's channel count, which can differ from the one the constructor was given.
    std::vector<int16_t> out(static_cast<size_t>(frames) * OutputChannels());
    Mixer()->Mix(out.data(), frames);
    return out;
}

} // namespace platform
