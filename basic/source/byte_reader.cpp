#include "basic/source/byte_reader.h"

#include <algorithm>
#include <cstring>

#include "basic/source/win32/data_stream.h"

cByteReader::cByteReader(const void* bytes, size_t size) : mBytes(static_cast<const uint8_t*>(bytes)), mSize(size)
{
}

cByteReader::cByteReader(cDataStream& stream) : mStream(&stream), mSize(stream.Size()), mPos(stream.Tell())
{
    if (mPos > mSize)
        mPos = mSize;
}

uint64_t cByteReader::Position() const { return mPos; }

uint64_t cByteReader::Size() const { return mSize; }

uint64_t cByteReader::Left() const { return mOk ? mSize - mPos : 0; }

bool cByteReader::Seek(uint64_t position)
{
    if (!mOk || position > mSize)
        return mOk = false;
    if (mStream && mStream->Seek(int64_t(position), cDataStream::kSeekBegin) != position)
        return mOk = false;
    mPos = position;
    return true;
}

bool cByteReader::Skip(uint64_t n) { return mOk && n <= Left() ? Seek(mPos + n) : (mOk = false); }

bool cByteReader::Fits(uint64_t count, uint64_t each)
{
    // Division keeps a huge count from wrapping the product.
    if (mOk && (each == 0 || count <= Left() / each))
        return true;
    return mOk = false;
}

const uint8_t* cByteReader::Take(size_t n)
{
    if (!mOk || n > Left()) {
        mOk = false;
        return nullptr;
    }
    static const uint8_t kNothing = 0;
    if (n == 0)
        return &kNothing;
    if (!mStream) {
        const uint8_t* at = mBytes + mPos;
        mPos += n;
        return at;
    }
    mScratch.resize(n);
    size_t done = 0;
    while (done < n) {
        const uint32_t chunk = uint32_t(std::min<size_t>(n - done, 1u << 30));
        const uint32_t got = mStream->Read(mScratch.data() + done, chunk);
        done += got;
        if (got != chunk)
            break;
    }
    mPos += done;
    if (done != n) {
        mOk = false;
        return nullptr;
    }
    return mScratch.data();
}

bool cByteReader::Read(void* to, size_t n)
{
    const uint8_t* at = Take(n);
    if (at && n)
        std::memcpy(to, at, n);
    return at != nullptr;
}

uint8_t cByteReader::U8()
{
    const uint8_t* b = Take(1);
    return b ? b[0] : 0;
}

uint16_t cByteReader::U16()
{
    const uint8_t* b = Take(2);
    return b ? uint16_t(b[0] | b[1] << 8) : 0;
}

uint32_t cByteReader::U32()
{
    const uint8_t* b = Take(4);
    return b ? GetU32(b) : 0;
}

float cByteReader::F32()
{
    const uint32_t bits = U32();
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

uint32_t cByteReader::Count(uint64_t each)
{
    const uint32_t n = U32();
    return Fits(n, each) ? n : 0;
}

bool ReadU32(cDataStream& stream, uint32_t& value)
{
    cByteReader in(stream);
    value = in.U32();
    return in.Ok();
}

uint64_t BytesLeft(cDataStream& stream) { return cByteReader(stream).Left(); }
