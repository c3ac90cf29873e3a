/*
 * Builds text in a caller's buffer, with every character passing through Char, which alone checks
 * the space and keeps the terminator. Text, Dec and Hex return the object so that calls can be
 * chained. The buffer is not owned and must outlive the CrashText.
 */
#include "platform/crash/crash_text.h"

namespace platform {

CrashText::CrashText(char* buffer, size_t capacity) : mBuffer(buffer), mCapacity(capacity)
{
    if (mCapacity > 0)
        mBuffer[0] = '\0';
}

void CrashText::Clear()
{
    mLength = 0;
    mCut = false;
    if (mCapacity > 0)
        mBuffer[0] = '\0';
}

CrashText& CrashText::Char(char c)
{
    // One place is kept for the terminator: capacity 4 holds "abc", and a fourth character just
    // sets mCut. With capacity 0 the buffer is never touched.
    if (mLength + 1 < mCapacity) {
        mBuffer[mLength++] = c;
        mBuffer[mLength] = '\0';
    } else {
        mCut = true;
    }
    return *this;
}

CrashText& CrashText::Text(const char* text, size_t length)
{
    if (!text)
        return *this;
    for (size_t i = 0; i < length; ++i)
        Char(text[i]);
    return *this;
}

CrashText& CrashText::Text(const char* text)
{
    return text ? Text(text, CrashTextLength(text)) : *this;
}

CrashText& CrashText::Dec(int64_t value, int width)
{
    // Built from the lowest digit up; the magnitude as unsigned so that the
    // smallest value has one too.
    char digits[24];
    int n = 0;
    const bool negative = value < 0;
    // Negating as unsigned avoids overflow: the smallest int64_t becomes 2^63, which has 19 digits
    // and fits.
    uint64_t magnitude = negative ? ~static_cast<uint64_t>(value) + 1 : static_cast<uint64_t>(value);
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0 && n < 24);
    if (negative)
        Char('-');
    // The width counts digits without the sign, so -5 with width 3 gives "-005".
    for (int i = n; i < width; ++i)
        Char('0');
    while (n > 0)
        Char(digits[--n]);
    return *this;
}

CrashText& CrashText::Hex(uint64_t value, int width)
{
    char digits[16];
    int n = 0;
    do {
        // The lowest digit is stored first and printed last: 0x2F with width 4 is stored as 'F',
        // '2' and comes out as "002F". Zero still gives one digit.
        digits[n++] = "0123456789ABCDEF"[value & 0xF];
        value >>= 4;
    } while (value != 0 && n < 16);
    for (int i = n; i < width; ++i)
        Char('0');
    while (n > 0)
        Char(digits[--n]);
    return *this;
}

size_t CrashTextLength(const char* text)
{
    size_t n = 0;
    if (text)
        while (text[n] != '\0')
            ++n;
    return n;
}

const char* CrashBaseName(const char* path)
{
    if (!path)
        return "";
    // The result points into path: "/usr/a.so" gives "a.so", a path without a slash comes back
    // whole, and one ending in a slash gives an empty text.
    const char* base = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/')
            base = p + 1;
    return base;
}

} // namespace platform
