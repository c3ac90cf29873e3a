#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class cDataStream;

// Little-endian bytes built in memory, for every binary format's writer;
// the counterpart of cByteReader.
class cByteWriter {
public:
    cByteWriter& U8(uint8_t v);
    cByteWriter& U16(uint16_t v);
    cByteWriter& U32(uint32_t v);
    cByteWriter& I32(int32_t v) { return U32(uint32_t(v)); }
    cByteWriter& F32(float v);
    cByteWriter& Raw(const void* data, size_t n);
    cByteWriter& Fill(size_t n, uint8_t value);
    cByteWriter& PadTo(size_t alignment);
    // Overwrites a u32 written before, for sizes known only afterwards.
    void SetU32(size_t at, uint32_t v);

    size_t Size() const { return mBytes.size(); }
    const std::vector<uint8_t>& Bytes() const { return mBytes; }
    std::vector<uint8_t> Take() { return std::move(mBytes); }
    // Whether the stream took every byte.
    bool WriteTo(cDataStream& out) const;

private:
    std::vector<uint8_t> mBytes;
};

inline void PutU32(unsigned char* b, uint32_t value)
{
    b[0] = uint8_t(value);
    b[1] = uint8_t(value >> 8);
    b[2] = uint8_t(value >> 16);
    b[3] = uint8_t(value >> 24);
}

// One u32 to a stream; whether it took all four bytes.
bool WriteU32(cDataStream& stream, uint32_t value);
