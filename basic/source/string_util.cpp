/*
 * Converts between text and other forms: UTF-8 bytes to 16-bit units, and integers to decimal
 * text.
 */
#include "basic/source/string_util.h"

#include <cstdio>

int DecodeUtf8Char(const char* bytes, char16_t& unit)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
    unsigned lead = p[0];
    if (lead < 0x80) {
        unit = char16_t(lead);
        return 1;
    }
    if (lead < 0xC0) {
        unit = u'\xFFFD';
        return 0;
    }
    // Never read past the terminating zero of a cut-short sequence.
    if (p[1] == 0) {
        unit = 0;
        return 0;
    }
    if (lead < 0xE0) {
        unit = char16_t(((lead << 6) & 0x7FF) | (p[1] & 0x3F));
        return 2;
    }
    if (p[2] == 0) {
        unit = 0;
        return 0;
    }
    // The shifted lead may carry bits above 15, which the cast drops: E2 82 AC gives 0xE20AC and
    // so the unit 0x20AC.
    unit = char16_t((lead << 12) | ((p[1] << 6) & 0xFFF) | (p[2] & 0x3F));
    return 3;
}

std::string IntToString(int32_t value)
{
    // The longest value, -2147483648, takes 11 characters and the terminating zero.
    char buffer[16];
    int n = std::snprintf(buffer, sizeof buffer, "%i", int(value));
    return std::string(buffer, size_t(n));
}
