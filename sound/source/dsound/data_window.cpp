/*
 * Confines reads of a shared stream to one byte range. The constructor fits the range to the
 * stream; Seek and Cut then work on the window's own numbers alone, and Read positions the stream
 * itself. The position stays within 0..size throughout, which the subtraction in Read relies on.
 */
#include "sound/source/dsound/data_window.h"

#include <algorithm>
#include <limits>

#include "basic/source/critical_section.h"
#include "basic/source/win32/data_stream.h"

namespace {

int32_t ClampTo(int64_t value, int64_t low, int64_t high)
{
    return static_cast<int32_t>(std::clamp(value, low, high));
}

} // namespace

cDataWindow::cDataWindow(cDataStream* stream, cCriticalSection* lock, int32_t offset, int32_t size)
    : mStream(stream), mLock(lock), mOffset(std::max<int32_t>(offset, 0)), mSize(std::max<int32_t>(size, 0))
{
    if (mStream) {
        cScopedLock guard(mLock);
        const uint64_t total = mStream->Size();
        // Compared before subtracting, since the unsigned difference would wrap for an offset past
        // the end. With a stream of 100 bytes, offset 40 leaves 60 and offset 120 leaves 0.
        const int64_t available = total > static_cast<uint64_t>(mOffset)
                                      ? static_cast<int64_t>(std::min<uint64_t>(total - mOffset, INT32_MAX))
                                      : 0;
        mSize = static_cast<int32_t>(std::min<int64_t>(mSize, available));
    }
}

int32_t cDataWindow::Seek(int64_t offset, int origin)
{
    int64_t base = 0;
    if (origin == kCurrent)
        base = mPosition;
    else if (origin == kEnd)
        base = mSize;
    // Saturate first so a hostile 64-bit offset cannot overflow the sum.
    const int64_t limit = int64_t(1) << 40;
    mPosition = ClampTo(base + std::clamp(offset, -limit, limit), 0, mSize);
    return mPosition;
}

uint32_t cDataWindow::Read(void* buffer, uint64_t n)
{
    const uint32_t count = static_cast<uint32_t>(std::min<uint64_t>(n, static_cast<uint64_t>(mSize - mPosition)));
    if (count == 0 || !mStream)
        return 0;
    uint32_t got = 0;
    {
        cScopedLock guard(mLock);
        // Other windows may have moved the shared stream, so each read seeks again, under the same
        // lock as the read.
        mStream->Seek(static_cast<int64_t>(mOffset) + mPosition, cDataStream::kSeekBegin);
        got = mStream->Read(buffer, count);
    }
    mPosition = ClampTo(static_cast<int64_t>(mPosition) + got, 0, mSize);
    return got;
}

void cDataWindow::Cut(int64_t size)
{
    mSize = ClampTo(size, 0, mSize);
    mPosition = std::min(mPosition, mSize);
}
