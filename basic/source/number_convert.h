#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Number conversions of the engine's text forms and typed values, in the C
// locale (the engine never changes the locale). Out-of-range conversions are
// defined here rather than left to the processor: truncations saturate at
// the limits of the target and NaN gives 0.

int32_t TruncateToInt32(double value);
int64_t TruncateToInt64(double value);
// Out-of-range values become infinities of their sign.
float NarrowToFloat(double value);
// The value within [low, high]; NaN, which std::clamp lets through, gives
// the fallback.
template <class Number>
constexpr Number ClampNumber(Number value, Number low, Number high, Number fallback)
{
    if (value != value)
        return fallback;
    return value < low ? low : high < value ? high : value;
}

// The leading decimal integer (leading blanks and a sign allowed), saturated
// to 32 bits; 0 when there is none.
int32_t ParseLeadingInt(const char* text);
// The leading decimal floating-point number; 0 when there is none.
double ParseLeadingDouble(const char* text);
// Hexadecimal as scanned by "%x" (blanks, a sign and a "0x" prefix allowed,
// wrapping at 32 bits); false, leaving out alone, when nothing scans.
bool ParseHex32(const char* text, uint32_t& out);
// True for exactly "1" or "true", false for anything else.
bool ParseBool(std::string_view text);

// printf into a text, however long the result.
void FormatToBuffer(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The twelve values of the first three columns of the four rows of a 4x4
// row-major float matrix, "%f" each, separated by blanks.
std::string MatrixToString(const float* matrix);
