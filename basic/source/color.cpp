/*
 * Converts colours between four floats and one packed 32-bit value.
 */
#include "basic/source/color.h"

#include "basic/source/number_convert.h"

namespace {

uint32_t Channel(float value)
{
    // In float, as the packing has always been computed.
    return static_cast<uint32_t>(TruncateToInt32(value * 255.0f)) & 0xFFu;
}

} // namespace

uint32_t cColor::ToARGB() const
{
    return Channel(a) << 24 | Channel(r) << 16 | Channel(g) << 8 | Channel(b);
}

cColor cColor::FromARGB(uint32_t argb)
{
    cColor color;
    color.a = static_cast<float>((argb >> 24) & 0xFF) / 255.0f;
    color.r = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
    color.g = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
    color.b = static_cast<float>(argb & 0xFF) / 255.0f;
    return color;
}
