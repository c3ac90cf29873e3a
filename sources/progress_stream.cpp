/*
 * Writes and reads progress data as plain values in sequence, with no tags or type marks from
 * these methods. The reader must therefore ask for the same types in the same order as the writer
 * wrote them. Read methods check the input's state before returning and throw cStreamReadError on
 * failure, so callers need no test after each value.
 */
#include "sources/progress_stream.h"

#include "basic/source/byte_writer.h"
#include "basic/source/string_vector.h"
#include "basic/source/win32/memory_stream.h"

#include <cstring>

void cProgressWriter::U8(uint8_t value)
{
    mStream.Write(&value, 1);
}

void cProgressWriter::U32(uint32_t value)
{
    WriteU32(mStream, value);
}

void cProgressWriter::Float(float value)
{
    uint32_t bits;
    // Copies the bit pattern without converting the number: 1.0f is written as 0x3F800000.
    std::memcpy(&bits, &value, 4);
    U32(bits);
}

void cProgressWriter::String(const std::string& text)
{
    // The length goes first, since no terminator is written: "abc" is 3 and then three bytes, and
    // an empty text is just 0.
    U32(uint32_t(text.size()));
    Bytes(text.data(), uint32_t(text.size()));
}

void cProgressWriter::Bytes(const void* data, uint32_t size)
{
    if (size)
        mStream.Write(data, size);
}

void cProgressReader::Check()
{
    if (!mIn.Ok())
        throw cStreamReadError();
}

void cProgressReader::Bytes(void* data, uint32_t size)
{
    mIn.Read(data, size);
    Check();
}

uint8_t cProgressReader::U8()
{
    const uint8_t value = mIn.U8();
    Check();
    return value;
}

uint32_t cProgressReader::U32()
{
    const uint32_t value = mIn.U32();
    Check();
    return value;
}

float cProgressReader::Float()
{
    const float value = mIn.F32();
    Check();
    return value;
}

std::string cProgressReader::String()
{
    const uint32_t length = mIn.U32();
    const uint8_t* text = mIn.Take(length);
    // Must come before text is used, so a failed take throws instead of building a string from it.
    Check();
    return std::string(reinterpret_cast<const char*>(text), length);
}

uint32_t cProgressReader::Count(uint32_t minBytes)
{
    const uint32_t count = mIn.Count(minBytes);
    Check();
    return count;
}

void ReadStringVectorStrict(cDataStream& stream, std::vector<std::string>& texts)
{
    if (!ReadStringVector(stream, texts))
        throw cStreamReadError();
}
