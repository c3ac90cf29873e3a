#pragma once
// Text built into a caller's fixed buffer without allocating or locking, for
// use inside a signal handler. Output that does not fit is cut; the buffer
// always holds a terminated text.

#include <cstddef>
#include <cstdint>

namespace platform {

class CrashText {
public:
    CrashText(char* buffer, size_t capacity);

    CrashText& Text(const char* text);
    CrashText& Text(const char* text, size_t length);
    CrashText& Char(char c);
    // Decimal, at least `width` digits with leading zeros.
    CrashText& Dec(int64_t value, int width = 0);
    // Upper-case hexadecimal, at least `width` digits with leading zeros.
    CrashText& Hex(uint64_t value, int width = 0);

    const char* Data() const { return mBuffer; }
    size_t Length() const { return mLength; }
    bool Cut() const { return mCut; }
    void Clear();

private:
    char* mBuffer;
    size_t mCapacity;
    size_t mLength = 0;
    bool mCut = false;
};

// Length of a terminated text (strlen is not promised to be signal-safe).
size_t CrashTextLength(const char* text);
// The part after the last '/'.
const char* CrashBaseName(const char* path);

} // namespace platform
