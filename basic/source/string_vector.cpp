#include "basic/source/string_vector.h"

namespace {

uint64_t BytesLeft(cDataStream& stream)
{
    uint64_t size = stream.Size(), pos = stream.Tell();
    return size > pos ? size - pos : 0;
}

bool ReadU32(cDataStream& stream, uint32_t& value)
{
    unsigned char b[4];
    if (stream.Read(b, 4) != 4)
        return false;
    value = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return true;
}

void WriteU32(cDataStream& stream, uint32_t value)
{
    unsigned char b[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    stream.Write(b, 4);
}

} // namespace

void WriteStringVector(cDataStream& stream, const std::vector<std::string>& texts)
{
    WriteU32(stream, uint32_t(texts.size()));
    for (const std::string& text : texts) {
        WriteU32(stream, uint32_t(text.size()));
        stream.Write(text.data(), uint32_t(text.size()));
    }
}

bool ReadStringVector(cDataStream& stream, std::vector<std::string>& texts)
{
    texts.clear();
    uint32_t count = 0;
    if (!ReadU32(stream, count) || uint64_t(count) * 4 > BytesLeft(stream))
        return false;
    texts.resize(count);
    for (std::string& text : texts) {
        uint32_t length = 0;
        if (!ReadU32(stream, length) || length > BytesLeft(stream)) {
            texts.clear();
            return false;
        }
        text.resize(length);
        if (length && stream.Read(text.data(), length) != length) {
            texts.clear();
            return false;
        }
    }
    return true;
}
