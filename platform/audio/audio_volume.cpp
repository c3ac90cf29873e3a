/*
 * Turns an attenuation into a linear factor: -2000 (-20 dB) gives 10^-1, or 0.1.
 */
#include "platform/audio/audio_volume.h"

#include <cmath>

namespace platform {

float VolumeToGain(int32_t hundredthsDb)
{
    if (hundredthsDb <= kVolumeSilent)
        return 0.0f;
    if (hundredthsDb >= kVolumeFull)
        return 1.0f;
    return static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0));
}

} // namespace platform
