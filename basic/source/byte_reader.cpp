/*
 * Serves little-endian reads from a memory window or a stream, chosen by whether mStream is set.
 * The fixed-size reads go through Take, which checks the length against Left before any byte
 * moves. The mOk flag is shared by all of them and no method here sets it back once it is false,
 * so callers can test it after a run of reads.
 */
#include "basic/source/byte_reader.h"

#include <algorithm>
#include <cstring>

#include "basic/source/win32/data_stream.h"

cByteReader::cByteReader(const void* bytes, size_t size) : mBytes(static_cast<const uint8_t*>(bytes)), mSize(size) {}

cByteReader::cByteReader(cDataStream& stream) : mStream(&stream) {}

// A stream is asked each time, so reads through the stream itself between
// two of the reader's stay in step.
uint64_t cByteReader::Position() const
{
    return mStream ? mStream->Tell() : mPos;
}

uint64_t cByteReader::Size() const
{
    return mStream ? mStream->Size() : mSize;
}

uint64_t cByteReader::Left() const
{
    if (!mOk)
        return 0;
    const uint64_t size = Size(), position = Position();
    // A position beyond the end gives 0; the plain subtraction would wrap to a huge count.
    return size > position ? size - position : 0;
}

bool cByteReader::Seek(uint64_t position)
{
    if (!mOk || position > Size())
        return mOk = false;
    if (mStream)
        return mOk = mStream->Seek(int64_t(position), cDataStream::kSeekBegin) == position;
    mPos = position;
    return true;
}

bool cByteReader::Skip(uint64_t n)
{
    // Testing n against Left first also keeps Position() + n from wrapping.
    return mOk && n <= Left() ? Seek(Position() + n) : (mOk = false);
}

bool cByteReader::Fits(uint64_t count, uint64_t each)
{
    // Division keeps a huge count from wrapping the product.
    if (mOk && (each == 0 || count <= Left() / each))
        return true;
    return mOk = false;
}

bool cByteReader::ReadStream(uint8_t* to, size_t n)
{
    size_t done = 0;
    while (done < n) {
        // The stream's length argument is 32 bits wide, so larger reads go in pieces of at most 1
        // GiB.
        const uint32_t chunk = uint32_t(std::min<size_t>(n - done, 1u << 30));
        const uint32_t got = mStream->Read(to + done, chunk);
        done += got;
        if (got != chunk)
            break;
    }
    return mOk = done == n;
}

const uint8_t* cByteReader::Take(size_t n)
{
    if (!mOk || n > Left()) {
        mOk = false;
        return nullptr;
    }
    // A zero-length take needs a non-null address, because nullptr means failure to callers.
    static const uint8_t kNothing = 0;
    if (n == 0)
        return &kNothing;
    if (!mStream) {
        const uint8_t* at = mBytes + mPos;
        mPos += n;
        return at;
    }
    // The buffer is reused, so this may overwrite or move the bytes of the previous Take.
    mScratch.resize(n);
    return ReadStream(mScratch.data(), n) ? mScratch.data() : nullptr;
}

bool cByteReader::Read(void* to, size_t n)
{
    // Stream reads go straight to the caller's memory without passing through mScratch; every
    // other case, failures included, is left to Take.
    if (!mStream || !mOk || n == 0 || n > Left()) {
        const uint8_t* at = Take(n);
        if (at && n)
            std::memcpy(to, at, n);
        return at != nullptr;
    }
    return ReadStream(static_cast<uint8_t*>(to), n);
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
    // U32 has already consumed the count, so only the bytes after it are measured.
    return Fits(n, each) ? n : 0;
}

bool ReadU32(cDataStream& stream, uint32_t& value)
{
    // With fewer than four bytes left, nothing is read and value becomes 0.
    cByteReader in(stream);
    value = in.U32();
    return in.Ok();
}

uint64_t BytesLeft(cDataStream& stream)
{
    return cByteReader(stream).Left();
}
