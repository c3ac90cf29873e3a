#pragma once
// Buffer volume is an attenuation in hundredths of a decibel.

#include <cstdint>

namespace platform {

inline constexpr int32_t kVolumeSilent = -10000; // -100 dB: muted outright
inline constexpr int32_t kVolumeFull = 0;

// Linear gain of an attenuation: 10^(v / 2000); kVolumeSilent and anything
// below it give exactly 0, anything above 0 gives 1.
float VolumeToGain(int32_t hundredthsDb);

} // namespace platform
