#include "basic/source/win32/memory_stream.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

uint32_t CheckedSize(uint64_t n)
{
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
    Reserve(other.size_);
    if (other.size_)
        std::memcpy(buffer_.GetData(), other.buffer_.GetData(), other.size_);
    size_ = other.size_;
    position_ = other.position_;
    return *this;
}

void cMemoryStream::Reserve(uint32_t n)
{
    if (buffer_.GetCapacity() < n)
        buffer_.Reserve(n);
    position_ = std::min(position_, size_);
}

void cMemoryStream::Resize(uint64_t size)
{
    uint32_t n = CheckedSize(size);
    if (buffer_.GetCapacity() < n)
        Reserve(n);
    size_ = n;
    position_ = std::min(position_, size_);
}

uint32_t cMemoryStream::Read(void* buffer, uint32_t n)
{
    if (n == 0)
        return 0;
    uint32_t m = std::min(n, size_ - position_);
    if (m)
        std::memcpy(buffer, buffer_.GetData() + position_, m);
    position_ += m;
    return m;
}

uint32_t cMemoryStream::Write(const void* buffer, uint32_t n)
{
    if (n == 0)
        return 0;
    if (uint64_t(position_) + n > UINT32_MAX)
        return 0;
    if (size_ - position_ < n)
        Resize(uint64_t(position_) + n);
    std::memcpy(buffer_.GetData() + position_, buffer, n);
    position_ += n;
    return n;
}

uint64_t cMemoryStream::Seek(int64_t offset, int origin)
{
    int64_t base;
    switch (origin) {
    case kSeekBegin: base = 0; break;
    case kSeekCurrent: base = position_; break;
    case kSeekEnd: base = size_; break;
    default: return position_;
    }
    int64_t target = offset > INT64_MAX - base ? INT64_MAX : base + offset;
    position_ = uint32_t(std::clamp<int64_t>(target, 0, size_));
    return position_;
}

void cMemoryStream::CopyFrom(cDataStream& source, uint64_t count)
{
    const uint64_t n = BytesToCopy(source, count);
    uint32_t want = CheckedSize(uint64_t(position_) + n) - position_;
    uint32_t oldSize = size_;
    Resize(std::max<uint64_t>(size_, uint64_t(position_) + want));
    uint32_t got = 0;
    while (got < want) {
        uint32_t r = source.Read(buffer_.GetData() + position_ + got, want - got);
        if (r == 0)
            break;
        got += r;
    }
    // A short source leaves no unread gap at the end.
    size_ = std::max(oldSize, position_ + got);
    position_ += got;
}

void cMemoryStream::LoadFrom(cDataStream& source)
{
    size_ = 0;
    position_ = 0;
    CopyFrom(source, kWhole);
    position_ = 0;
}

uint32_t cStrictMemoryStream::Read(void* buffer, uint32_t n)
{
    uint32_t got = cMemoryStream::Read(buffer, n);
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
