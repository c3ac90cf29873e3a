/*
 * Presents one slice of a parent stream as a stream with its own position. Each read seeks the
 * parent afresh under the lock, so it does not matter where another reader left the parent.
 */
#include "resource_man/source/sub_data_stream.h"

#include <algorithm>

cSubDataStream::cSubDataStream(cDataStream* parent, cCriticalSection* lock, uint64_t offset, uint64_t size)
    : mParent(parent), mLock(lock), mOffset(offset), mSize(size)
{}

uint32_t cSubDataStream::Read(void* buffer, uint32_t n)
{
    // Seek keeps mPosition within 0..mSize, so the subtraction cannot wrap. With size 100 and
    // position 90, a request for 32 bytes becomes 10.
    const uint64_t count = std::min<uint64_t>(n, mSize - mPosition);
    if (count == 0 || !mParent)
        return 0;
    cScopedLock lock(mLock);
    if (mParent->Seek(int64_t(mOffset + mPosition), kSeekBegin) != mOffset + mPosition)
        return 0;
    const uint32_t got = mParent->Read(buffer, uint32_t(count));
    mPosition += got;
    return got;
}

uint64_t cSubDataStream::Seek(int64_t offset, int origin)
{
    int64_t base;
    switch (origin) {
    case kSeekBegin: base = 0; break;
    case kSeekCurrent: base = int64_t(mPosition); break;
    case kSeekEnd: base = int64_t(mSize); break;
    default: return mPosition;
    }
    // Saturate instead of overflowing on extreme offsets.
    int64_t target;
    if (__builtin_add_overflow(base, offset, &target))
        target = offset < 0 ? 0 : INT64_MAX;
    mPosition = uint64_t(std::clamp<int64_t>(target, 0, int64_t(mSize)));
    return mPosition;
}
