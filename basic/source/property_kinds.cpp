#include "basic/source/property_kinds.h"

#include "basic/source/string_util.h"

#include <cstdio>

namespace property_detail {

std::u16string Utf8ToUtf16(const std::string& text)
{
    std::u16string out;
    out.reserve(text.size());
    const char* p = text.c_str();
    const char* end = p + text.size();
    while (p < end) {
        char16_t unit = 0;
        const int length = DecodeUtf8Char(p, unit);
        if (length == 0) {
            // A byte that starts no sequence ends the text with U+FFFD; a
            // sequence cut short just ends it.
            if (unit != 0)
                out += unit;
            break;
        }
        out += unit;
        p += length;
    }
    return out;
}

std::string Utf16ToUtf8(const std::u16string& text)
{
    // Each unit on its own, in one to three bytes.
    std::string out;
    out.reserve(text.size());
    for (char16_t unit : text) {
        const unsigned u = unit;
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x800) {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

void cColorTraits::Format(const Native& v, std::string& out)
{
    FormatToBuffer(out, "%f %f %f %f", static_cast<double>(v.r), static_cast<double>(v.g), static_cast<double>(v.b),
        static_cast<double>(v.a));
}

void cColorTraits::Parse(const std::string& text, Native& v)
{
    std::sscanf(text.c_str(), "%f %f %f %f", &v.r, &v.g, &v.b, &v.a);
}

void cMatrixTraits::Parse(const std::string& text, Native& v)
{
    float* m = v.m;
    std::sscanf(text.c_str(), "%f %f %f %f %f %f %f %f %f %f %f %f", &m[0], &m[1], &m[2], &m[4], &m[5], &m[6], &m[8],
        &m[9], &m[10], &m[12], &m[13], &m[14]);
    m[3] = 0.0f;
    m[7] = 0.0f;
    m[11] = 0.0f;
    m[15] = 1.0f;
}

} // namespace property_detail
