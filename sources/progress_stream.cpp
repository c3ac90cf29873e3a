#include "sources/progress_stream.h"

#include "basic/source/string_vector.h"
#include "basic/source/win32/memory_stream.h"

#include <cstring>

void cProgressWriter::U8(uint8_t value)
{
    mStream.Write(&value, 1);
}

void cProgressWriter::U32(uint32_t value)
{
    const unsigned char b[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    mStream.Write(b, 4);
}

void cProgressWriter::Float(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    U32(bits);
}

void cProgressWriter::String(const std::string& text)
{
    U32(uint32_t(text.size()));
    Bytes(text.data(), uint32_t(text.size()));
}

void cProgressWriter::Bytes(const void* data, uint32_t size)
{
    if (size)
        mStream.Write(data, size);
}

uint64_t cProgressReader::BytesLeft()
{
    const uint64_t size = mStream.Size(), position = mStream.Tell();
    return size > position ? size - position : 0;
}

void cProgressReader::Bytes(void* data, uint32_t size)
{
    if (size && mStream.Read(data, size) != size)
        throw cStreamReadError();
}

uint8_t cProgressReader::U8()
{
    uint8_t value;
    Bytes(&value, 1);
    return value;
}

uint32_t cProgressReader::U32()
{
    unsigned char b[4];
    Bytes(b, 4);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

float cProgressReader::Float()
{
    const uint32_t bits = U32();
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

std::string cProgressReader::String()
{
    const uint32_t length = Count(1);
    std::string text(length, '\0');
    Bytes(text.data(), length);
    return text;
}

uint32_t cProgressReader::Count(uint32_t minBytes)
{
    const uint32_t count = U32();
    if (uint64_t(count) * minBytes > BytesLeft())
        throw cStreamReadError();
    return count;
}

void ReadStringVectorStrict(cDataStream& stream, std::vector<std::string>& texts)
{
    if (!ReadStringVector(stream, texts))
        throw cStreamReadError();
}
