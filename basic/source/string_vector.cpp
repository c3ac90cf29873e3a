/*
 * Stores a list of texts in a stream and restores it, checking claimed sizes against the bytes
 * left.
 */
#include "basic/source/string_vector.h"

#include "basic/source/byte_reader.h"
#include "basic/source/byte_writer.h"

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
    // A text takes at least the 4 bytes of its length. The product is 64-bit because a count of
    // 0x40000000 times 4 would wrap to 0 in 32 bits and pass.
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
