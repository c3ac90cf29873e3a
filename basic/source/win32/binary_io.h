#pragma once

#include "basic/source/win32/data_stream.h"

#include <cstdint>

// Little-endian integers on a stream, for the binary readers and writers of
// the resource formats. Readers check what is left before they trust a
// count or a length.
inline uint64_t BytesLeft(cDataStream& stream)
{
    const uint64_t size = stream.Size(), position = stream.Tell();
    return size > position ? size - position : 0;
}

inline bool ReadU32(cDataStream& stream, uint32_t& value)
{
    unsigned char b[4];
    if (stream.Read(b, 4) != 4)
        return false;
    value = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return true;
}

inline uint32_t GetU32(const unsigned char* b)
{
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

inline void PutU32(unsigned char* b, uint32_t value)
{
    b[0] = uint8_t(value);
    b[1] = uint8_t(value >> 8);
    b[2] = uint8_t(value >> 16);
    b[3] = uint8_t(value >> 24);
}

inline bool WriteU32(cDataStream& stream, uint32_t value)
{
    unsigned char b[4];
    PutU32(b, value);
    return stream.Write(b, 4) == 4;
}
