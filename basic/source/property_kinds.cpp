/*
 * Holds the text conversions of colors and matrices. Both parsers let sscanf stop at the first
 * field that fails, so the caller must pass in a value whose remaining fields are worth keeping.
 */
#include "basic/source/property_kinds.h"

#include <cstdio>

namespace property_detail {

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
    // These four are set even when nothing scans.
    m[3] = 0.0f;
    m[7] = 0.0f;
    m[11] = 0.0f;
    m[15] = 1.0f;
}

} // namespace property_detail
