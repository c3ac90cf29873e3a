#pragma once
// The little-endian primitives of the saved game progress: one writer and
// one reader, side by side. The reader throws cStreamReadError when the
// stream holds fewer bytes than a value, a count or a length claims, so a
// damaged file fails before anything is allocated for it.

#include "basic/source/byte_reader.h"
#include "basic/source/win32/data_stream.h"

#include <cstdint>
#include <string>
#include <vector>

class cProgressWriter {
public:
    explicit cProgressWriter(cDataStream& stream) : mStream(stream) {}

    void U8(uint8_t value);
    void Bool(bool value) { U8(value ? 1 : 0); }
    void U32(uint32_t value);
    void I32(int32_t value) { U32(uint32_t(value)); }
    void Float(float value);
    // u32 byte count, then the bytes, no terminator.
    void String(const std::string& text);
    void Bytes(const void* data, uint32_t size);
    cDataStream& GetStream() { return mStream; }

private:
    cDataStream& mStream;
};

class cProgressReader {
public:
    explicit cProgressReader(cDataStream& stream) : mStream(stream), mIn(stream) {}

    uint8_t U8();
    bool Bool() { return U8() != 0; }
    uint32_t U32();
    int32_t I32() { return int32_t(U32()); }
    float Float();
    std::string String();
    void Bytes(void* data, uint32_t size);
    // A count of elements that take at least minBytes each; throws when the
    // rest of the stream cannot hold that many.
    uint32_t Count(uint32_t minBytes);
    cDataStream& GetStream() { return mStream; }

private:
    // Throws once a read came up short.
    void Check();

    cDataStream& mStream;
    cByteReader mIn;
};

// ReadStringVector's form, failing by throwing like the reader above.
void ReadStringVectorStrict(cDataStream& stream, std::vector<std::string>& texts);
