/*
 * Collects bytes in one growing vector, then hands them to a stream in WriteTo. Appending calls
 * return the writer so they can be chained, while SetU32 patches bytes already there and leaves
 * the size alone.
 */
#include "basic/source/byte_writer.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "basic/source/win32/data_stream.h"

cByteWriter& cByteWriter::U8(uint8_t v)
{
    mBytes.push_back(v);
    return *this;
}

cByteWriter& cByteWriter::U16(uint16_t v)
{
    return U8(uint8_t(v)).U8(uint8_t(v >> 8));
}

cByteWriter& cByteWriter::U32(uint32_t v)
{
    unsigned char b[4];
    PutU32(b, v);
    return Raw(b, 4);
}

cByteWriter& cByteWriter::F32(float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return U32(bits);
}

cByteWriter& cByteWriter::Raw(const void* data, size_t n)
{
    const uint8_t* b = static_cast<const uint8_t*>(data);
    mBytes.insert(mBytes.end(), b, b + n);
    return *this;
}

cByteWriter& cByteWriter::Fill(size_t n, uint8_t value)
{
    mBytes.insert(mBytes.end(), n, value);
    return *this;
}

cByteWriter& cByteWriter::PadTo(size_t alignment)
{
    // Five bytes padded to 4 gain three zeros; an alignment of 0 adds nothing.
    while (alignment && mBytes.size() % alignment)
        mBytes.push_back(0);
    return *this;
}

void cByteWriter::SetU32(size_t at, uint32_t v)
{
    // Comparing at with the size first keeps the subtraction from wrapping; a place without four
    // bytes is ignored.
    if (at <= mBytes.size() && mBytes.size() - at >= 4)
        PutU32(mBytes.data() + at, v);
}

bool cByteWriter::WriteTo(cDataStream& out) const
{
    size_t done = 0;
    while (done < mBytes.size()) {
        const uint32_t chunk = uint32_t(std::min<size_t>(mBytes.size() - done, 1u << 30));
        // A short write stops here, with earlier chunks already in the stream.
        if (out.Write(mBytes.data() + done, chunk) != chunk)
            return false;
        done += chunk;
    }
    return true;
}

bool WriteU32(cDataStream& stream, uint32_t value)
{
    unsigned char b[4];
    PutU32(b, value);
    return stream.Write(b, 4) == 4;
}
