#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class cDataStream;

// Little-endian reads from a byte window or from a stream, for every binary
// format's reader. Each read checks what is left; a failed read poisons the
// reader and later reads give zeros, so a decoder may read a whole record
// and test Ok() once.
class cByteReader {
public:
    cByteReader(const void* bytes, size_t size);
    // Reads the stream from its position; the stream moves with the reader.
    explicit cByteReader(cDataStream& stream);

    bool Ok() const { return mOk; }
    void Fail() { mOk = false; }
    uint64_t Position() const;
    uint64_t Size() const;
    // Bytes after the position; 0 once the reader failed.
    uint64_t Left() const;
    // Absolute position; past the end fails the reader.
    bool Seek(uint64_t position);
    bool Skip(uint64_t n);
    // Whether `count` records of `each` bytes fit in what is left; fails the
    // reader when they do not, so a count is checked before anything is
    // allocated for it.
    bool Fits(uint64_t count, uint64_t each);

    // n bytes in place: nullptr and failed when fewer are left. For a stream
    // the bytes stay valid until the next Take.
    const uint8_t* Take(size_t n);
    bool Read(void* to, size_t n);
    uint8_t U8();
    uint16_t U16();
    uint32_t U32();
    int32_t I32() { return int32_t(U32()); }
    float F32();
    // A u32 count of records of at least `each` bytes; 0 and failed when
    // that many cannot fit in what is left.
    uint32_t Count(uint64_t each);

private:
    bool ReadStream(uint8_t* to, size_t n);

    const uint8_t* mBytes = nullptr;
    cDataStream* mStream = nullptr;
    uint64_t mSize = 0; // of the byte window
    uint64_t mPos = 0;
    std::vector<uint8_t> mScratch;
    bool mOk = true;
};

// Little-endian values at a place already known to hold their bytes.
inline uint16_t GetU16(const unsigned char* b)
{
    return uint16_t(b[0] | b[1] << 8);
}
inline uint32_t GetU32(const unsigned char* b)
{
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

// One u32 from a stream; false when it ends first.
bool ReadU32(cDataStream& stream, uint32_t& value);
// What is left after the stream's position.
uint64_t BytesLeft(cDataStream& stream);
