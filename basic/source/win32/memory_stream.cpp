/*
 * Keeps a byte stream in one growable buffer, with a size and a position that satisfy position <=
 * size after every call. Writes and copies from other streams grow the size through Resize, while
 * reads and seeks stop at the present end. The buffer's capacity may exceed the size and is reused
 * when the contents are replaced.
 */
#include "basic/source/win32/memory_stream.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

uint32_t CheckedSize(uint64_t n)
{
    // UINT32_MAX itself still passes. A bare cast would turn 4 GiB into 0, and later copies would
    // run past a buffer that is too small.
    if (n > UINT32_MAX)
        throw std::bad_alloc();
    return uint32_t(n);
}

} // namespace

cMemoryStream::cMemoryStream(uint32_t size)
{
    Resize(size);
}

cMemoryStream::cMemoryStream(const cMemoryStream& other) : cDataStream()
{
    *this = other;
}

cMemoryStream::cMemoryStream(cDataStream& whole)
{
    LoadFrom(whole);
}

cMemoryStream& cMemoryStream::operator=(const cMemoryStream& other)
{
    if (this == &other)
        return *this;
    Reserve(other.mSize);
    if (other.mSize)
        std::memcpy(mBuffer.GetData(), other.mBuffer.GetData(), other.mSize);
    mSize = other.mSize;
    mPosition = other.mPosition;
    return *this;
}

void cMemoryStream::Reserve(uint32_t n)
{
    if (mBuffer.GetCapacity() < n)
        mBuffer.Reserve(n);
    mPosition = std::min(mPosition, mSize);
}

void cMemoryStream::Resize(uint64_t size)
{
    uint32_t n = CheckedSize(size);
    if (mBuffer.GetCapacity() < n)
        Reserve(n);
    mSize = n;
    mPosition = std::min(mPosition, mSize);
}

uint32_t cMemoryStream::Read(void* buffer, uint32_t n)
{
    if (n == 0)
        return 0;
    // The subtraction cannot wrap because the position never exceeds the size.
    uint32_t m = std::min(n, mSize - mPosition);
    if (m)
        std::memcpy(buffer, mBuffer.GetData() + mPosition, m);
    mPosition += m;
    return m;
}

uint32_t cMemoryStream::Write(const void* buffer, uint32_t n)
{
    if (n == 0)
        return 0;
    // Summed in 64 bits so that the test itself cannot overflow. A write that would not fit is
    // refused whole with 0, where Resize would throw.
    if (uint64_t(mPosition) + n > UINT32_MAX)
        return 0;
    // Only the part past the end grows the stream: at position 6 of 10, writing 8 bytes resizes to
    // 14, while writing 4 leaves the size alone.
    if (mSize - mPosition < n)
        Resize(uint64_t(mPosition) + n);
    std::memcpy(mBuffer.GetData() + mPosition, buffer, n);
    mPosition += n;
    return n;
}

uint64_t cMemoryStream::Seek(int64_t offset, int origin)
{
    int64_t base;
    switch (origin) {
    case kSeekBegin: base = 0; break;
    case kSeekCurrent: base = mPosition; break;
    case kSeekEnd: base = mSize; break;
    default: return mPosition;
    }
    // The base is never negative, so the sum can only overflow upwards; such a target is pinned
    // and then clamped to the size.
    int64_t target = offset > INT64_MAX - base ? INT64_MAX : base + offset;
    mPosition = uint32_t(std::clamp<int64_t>(target, 0, mSize));
    return mPosition;
}

void cMemoryStream::CopyFrom(cDataStream& source, uint64_t count)
{
    const uint64_t n = BytesToCopy(source, count);
    // Throws before this stream is changed when the end would not fit in 32 bits.
    uint32_t want = CheckedSize(uint64_t(mPosition) + n) - mPosition;
    // Needed when the source runs short: with size 10, position 4 and 20 bytes wanted, Resize
    // gives 24; if only 3 arrive, the size goes back to max(10, 7) = 10.
    uint32_t oldSize = mSize;
    Resize(std::max<uint64_t>(mSize, uint64_t(mPosition) + want));
    uint32_t got = 0;
    while (got < want) {
        // A source may deliver less than asked, so reading goes on until all is there or it
        // returns 0.
        uint32_t r = source.Read(mBuffer.GetData() + mPosition + got, want - got);
        if (r == 0)
            break;
        got += r;
    }
    // A short source leaves no unread gap at the end.
    mSize = std::max(oldSize, mPosition + got);
    mPosition += got;
}

void cMemoryStream::LoadFrom(cDataStream& source)
{
    mSize = 0;
    mPosition = 0;
    CopyFrom(source, kWhole);
    mPosition = 0;
}

uint32_t cStrictMemoryStream::Read(void* buffer, uint32_t n)
{
    uint32_t got = cMemoryStream::Read(buffer, n);
    // By now the bytes that remained are in the caller's buffer and the position stands at the
    // end.
    if (got < n)
        throw cStreamReadError();
    return got;
}

uint64_t MemoryStreamChecksum(const cMemoryStream& stream)
{
    uint64_t sum = 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(stream.GetData());
    for (uint32_t i = stream.GetPosition(); i < stream.GetSize(); ++i)
        sum += p[i];
    return sum;
}
