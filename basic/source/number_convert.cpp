/*
 * Converts between numbers and text, and between number widths, with a defined result for values
 * that do not fit. The integer and hexadecimal parsers share one scanner for blanks and sign, then
 * read digits up to the first character that is not one. Formatting measures the result first and
 * allocates only when it outgrows a stack buffer.
 */
#include "basic/source/number_convert.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

template <class Int>
Int Truncate(double value)
{
    // The limits are tested before the cast, which is undefined out of range. The int64_t maximum
    // rounds up to 2^63 as a double, so the comparison has to be >=.
    constexpr double kHigh = static_cast<double>(std::numeric_limits<Int>::max());
    constexpr double kLow = static_cast<double>(std::numeric_limits<Int>::min());
    if (std::isnan(value))
        return 0;
    if (value >= kHigh)
        return std::numeric_limits<Int>::max();
    if (value <= kLow)
        return std::numeric_limits<Int>::min();
    return static_cast<Int>(value);
}

// Where the digits of a number written with leading blanks and a sign begin.
const unsigned char* SkipBlanksAndSign(const char* text, bool& negative)
{
    // Unsigned characters are needed because isspace is undefined for negative values other than
    // EOF.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (std::isspace(*p))
        ++p;
    negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    return p;
}

} // namespace

int32_t TruncateToInt32(double value)
{
    return Truncate<int32_t>(value);
}

int64_t TruncateToInt64(double value)
{
    return Truncate<int64_t>(value);
}

float NarrowToFloat(double value)
{
    // NaN fails both comparisons and passes through the cast as NaN.
    constexpr double kMax = std::numeric_limits<float>::max();
    if (value > kMax)
        return std::numeric_limits<float>::infinity();
    if (value < -kMax)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

int32_t ParseLeadingInt(const char* text)
{
    bool negative = false;
    const unsigned char* p = SkipBlanksAndSign(text, negative);
    int64_t value = 0;
    while (*p >= '0' && *p <= '9') {
        // Digits stop counting once the value exceeds 2^32, so it stays below about 4.3e10 and
        // cannot overflow. The rest are still skipped, and the limits below saturate the result.
        if (value <= int64_t(1) << 32)
            value = value * 10 + (*p - '0');
        ++p;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

double ParseLeadingDouble(const char* text)
{
    char* end = nullptr;
    // An overflowing number makes strtod set errno; restoring it hides that from the caller.
    const int savedErrno = errno;
    const double value = std::strtod(text, &end);
    errno = savedErrno;
    return end == text ? 0.0 : value;
}

bool ParseHex32(const char* text, uint32_t& out)
{
    bool negative = false;
    const unsigned char* p = SkipBlanksAndSign(text, negative);
    bool digits = false;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        digits = true; // the 0 of the prefix scans on its own
        p += 2;
    }
    uint32_t value = 0;
    for (;; ++p) {
        unsigned digit;
        if (*p >= '0' && *p <= '9')
            digit = *p - '0';
        else if (*p >= 'a' && *p <= 'f')
            digit = *p - 'a' + 10;
        else if (*p >= 'A' && *p <= 'F')
            digit = *p - 'A' + 10;
        else
            break;
        // Older digits fall off the top: "123456789" gives 0x23456789.
        value = value << 4 | digit;
        digits = true;
    }
    if (!digits)
        return false;
    out = negative ? 0u - value : value;
    return true;
}

bool ParseBool(std::string_view text)
{
    return text == "1" || text == "true";
}

void FormatToBuffer(std::string& out, const char* format, ...)
{
    char buffer[256];
    va_list args;
    va_start(args, format);
    va_list again;
    // The first vsnprintf consumes args, so a second pass needs its own copy.
    va_copy(again, args);
    const int length = std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    if (length < 0) {
        out.clear();
    } else if (static_cast<size_t>(length) < sizeof(buffer)) {
        out.assign(buffer, static_cast<size_t>(length));
    } else {
        // Long results overwrite out before formatting again, so no argument may point into it.
        out.assign(static_cast<size_t>(length), '\0');
        std::vsnprintf(out.data(), out.size() + 1, format, again);
    }
    va_end(again);
}

std::string MatrixToString(const float* m)
{
    std::string out;
    FormatToBuffer(out, "%f %f %f %f %f %f %f %f %f %f %f %f", m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10],
                   m[12], m[13], m[14]);
    return out;
}
