/*
 * Keeps textures and buffers as CPU byte arrays that callers reach through nested locks. When the
 * last lock closes after a write, a texture level is flagged or a buffer's dirty range grows,
 * which tells the backend what its own copy lacks. Rendered contents travel the other way: locking
 * a level first reads them back. Destructors pass backend parts to Retire, and TakeRetired later
 * hands them over for destruction. The mutex must be recursive because these paths nest, as when a
 * destructor holding it calls Retire.
 */
#include "platform/gpu/gpu_objects.h"

#include <algorithm>
#include <cstring>

#include "platform/gpu/format_info.h"
#include "platform/gpu/gpu_backend.h"
#include "platform/gpu/gpu_log.h"
#include "platform/gpu/texel_codec.h"

namespace platform {

void DeviceShared::Retire(std::unique_ptr<BackendObject> object)
{
    if (!object)
        return;
    std::lock_guard<std::recursive_mutex> lock(mutex);
    if (backend)
        mRetired.push_back(std::move(object));
    // Without a backend the context is gone and took its names with it.
}

std::vector<std::unique_ptr<BackendObject>> DeviceShared::TakeRetired()
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    // The move leaves the queue empty, so each part is handed out once and is then the caller's to
    // destroy.
    return std::move(mRetired);
}

// ---------------------------------------------------------------- textures

GpuTexture::GpuTexture(std::shared_ptr<DeviceShared> shared, uint32_t width, uint32_t height, uint32_t levels,
                       uint32_t usage, Format format, Pool pool, bool internal)
    : mShared(std::move(shared)), mFormat(format), mUsage(usage), mPool(pool), mInternal(internal)
{
    // Zero levels asks for the full mip chain; another count is taken as given.
    uint32_t count = levels == 0 ? FullMipCount(width, height) : levels;
    mLevels.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        Level& l = mLevels[i];
        l.width = MipExtent(width, i);
        l.height = MipExtent(height, i);
        l.pitch = RowPitch(format, l.width);
        // The zeros count as contents: cpuDirty starts out true, so a new level is already due for
        // upload.
        l.bytes.assign(LevelSize(format, l.width, l.height), 0);
    }
    std::lock_guard<std::recursive_mutex> lock(mShared->mutex);
    // The destructor repeats this test, and neither member changes in between, so the count stays
    // balanced.
    if (mPool == Pool::kDefault && !mInternal)
        ++mShared->defaultPoolObjects;
}

GpuTexture::~GpuTexture()
{
    std::lock_guard<std::recursive_mutex> lock(mShared->mutex);
    if (mPool == Pool::kDefault && !mInternal)
        --mShared->defaultPoolObjects;
    mShared->Retire(std::move(mBackendData));
}

uint32_t GpuTexture::GetLevelCount() const
{
    return static_cast<uint32_t>(mLevels.size());
}

GpuResult GpuTexture::GetLevelDesc(uint32_t level, SurfaceDesc* out) const
{
    if (level >= mLevels.size() || !out)
        return GpuResult::kInvalidCall;
    out->format = mFormat;
    out->type = ResourceType::kSurface;
    out->usage = mUsage;
    out->pool = mPool;
    out->width = mLevels[level].width;
    out->height = mLevels[level].height;
    return GpuResult::kOk;
}

std::shared_ptr<GpuSurface> GpuTexture::GetSurfaceLevel(uint32_t level)
{
    if (level >= mLevels.size())
        return nullptr;
    // shared_from_this needs the texture to be owned by a shared_ptr already.
    return std::make_shared<GpuSurface>(shared_from_this(), level);
}

bool GpuTexture::AnyLevelLocked() const
{
    return std::any_of(mLevels.begin(), mLevels.end(), [](const Level& l) { return l.lockCount > 0; });
}

GpuResult GpuTexture::LockRect(uint32_t level, LockedRect* out, const Rect* rect, uint32_t flags)
{
    std::lock_guard<std::recursive_mutex> lock(mShared->mutex);
    if (level >= mLevels.size() || !out)
        return GpuResult::kInvalidCall;
    Level& l = mLevels[level];
    Rect r = rect ? *rect : Rect{0, 0, static_cast<int32_t>(l.width), static_cast<int32_t>(l.height)};
    // Right and bottom are exclusive. A rectangle that is empty or leaves the level is refused
    // here, whereas FillCpu clips it.
    if (r.left < 0 || r.top < 0 || r.left >= r.right || r.top >= r.bottom || r.right > static_cast<int32_t>(l.width) ||
        r.bottom > static_cast<int32_t>(l.height)) {
        return GpuResult::kInvalidCall;
    }
    // This comes before the pointer is handed out, and for writing locks too, because a partial
    // write must land on the rendered pixels. Off the render thread the lock still succeeds, but
    // shows the older CPU bytes.
    if (l.gpuNewer) {
        if (mShared->backend && mShared->OnRenderThread()) {
            mShared->backend->ReadBack(*this, level);
        } else {
            GpuLog("Texture lock off the render thread: rendered contents not read back");
        }
    }
    size_t offset;
    if (IsCompressed(mFormat)) {
        // Compressed data is addressed in blocks of 4x4 pixels, so the corner must lie on a block
        // boundary. With 8-byte blocks, left 8 and top 4 give one pitch plus 16 bytes.
        if (r.left % 4 || r.top % 4)
            return GpuResult::kInvalidCall;
        offset = size_t(r.top / 4) * l.pitch + size_t(r.left / 4) * GetFormatInfo(mFormat).blockBytes;
    } else {
        offset = size_t(r.top) * l.pitch + size_t(r.left) * BytesPerPixel(mFormat);
    }
    ++l.lockCount;
    // Stays set until the last unlock, so one writing lock among nested read-only ones is enough
    // to mark the level.
    if (!(flags & kLockReadOnly))
        l.lockWrites = true;
    // This is the whole level's pitch even for a small rectangle; callers step rows by it, not by
    // the rectangle's width.
    out->pitch = static_cast<int32_t>(l.pitch);
    out->bits = l.bytes.data() + offset;
    return GpuResult::kOk;
}

GpuResult GpuTexture::UnlockRect(uint32_t level)
{
    std::lock_guard<std::recursive_mutex> lock(mShared->mutex);
    if (level >= mLevels.size() || mLevels[level].lockCount == 0)
        return GpuResult::kInvalidCall;
    Level& l = mLevels[level];
    // Read-only locks leave both flags alone and so cause no upload. After a write the CPU copy
    // becomes the newest one.
    if (--l.lockCount == 0 && l.lockWrites) {
        l.lockWrites = false;
        l.cpuDirty = true;
        l.gpuNewer = false;
    }
    return GpuResult::kOk;
}

void GpuTexture::FillCpu(uint32_t level, const Rect& rect, uint32_t argb)
{
    Level& l = mLevels[level];
    // Lowest byte first: 0x80FF4020 becomes 20, 40, FF, 80, which is B, G, R, A.
    uint8_t bgra[4] = {static_cast<uint8_t>(argb), static_cast<uint8_t>(argb >> 8), static_cast<uint8_t>(argb >> 16),
                       static_cast<uint8_t>(argb >> 24)};
    uint8_t pixel[8];
    // A format that EncodePixel refuses leaves the bytes and the flags as they were.
    if (!EncodePixel(mFormat, bgra, pixel))
        return;
    uint32_t bpp = BytesPerPixel(mFormat);
    const int32_t left = std::max(rect.left, 0), top = std::max(rect.top, 0);
    const int32_t right = std::min<int32_t>(rect.right, static_cast<int32_t>(l.width));
    const int32_t bottom = std::min<int32_t>(rect.bottom, static_cast<int32_t>(l.height));
    if (left < right && top < bottom) {
        // The first row pixel by pixel, the others copied from it: a frame's
        // clear of the whole back buffer is then a few hundred row copies.
        uint8_t* first = l.bytes.data() + size_t(top) * l.pitch + size_t(left) * bpp;
        const size_t rowBytes = size_t(right - left) * bpp;
        for (size_t at = 0; at < rowBytes; at += bpp)
            memcpy(first + at, pixel, bpp);
        for (int32_t y = top + 1; y < bottom; ++y)
            memcpy(first + size_t(y - top) * l.pitch, first, rowBytes);
    }
    l.cpuDirty = true;
    l.gpuNewer = false;
}

GpuResult GpuSurface::GetDesc(SurfaceDesc* out) const
{
    return mTexture->GetLevelDesc(mLevel, out);
}

// ----------------------------------------------------------------- buffers

GpuBuffer::GpuBuffer(std::shared_ptr<DeviceShared> shared, uint32_t length, uint32_t usage, Pool pool)
    : mShared(std::move(shared)), mBytes(length, 0), mUsage(usage), mPool(pool)
{
    // The whole buffer starts dirty, so its initial zeros are due for upload as well.
    dirtyBegin = 0;
    dirtyEnd = length;
    std::lock_guard<std::recursive_mutex> lock(mShared->mutex);
    if (mPool == Pool::kDefault)
        ++mShared->defaultPoolObjects;
}

GpuBuffer::~GpuBuffer()
{
    std::lock_guard<std::recursive_mutex> lock(mShared->mutex);
    if (mPool == Pool::kDefault)
        --mShared->defaultPoolObjects;
    mShared->Retire(std::move(mBackendData));
}

GpuResult GpuBuffer::Lock(uint32_t offset, uint32_t size, void** out, uint32_t flags)
{
    std::lock_guard<std::recursive_mutex> lock(mShared->mutex);
    if (!out)
        return GpuResult::kInvalidCall;
    *out = nullptr;
    uint32_t length = this->length();
    if (offset > length)
        return GpuResult::kInvalidCall;
    // An offset equal to the length passes with size 0 and yields an empty range.
    if (size == 0)
        size = length - offset;
    // Subtracting cannot wrap, since offset was checked first, while offset + size could. With
    // length 100 and offset 60, size 40 passes and 41 fails.
    if (size > length - offset)
        return GpuResult::kInvalidCall;
    if (mLockCount == 0) {
        mLockBegin = offset;
        mLockEnd = offset + size;
    } else {
        // Nested locks share one range that spans them all: 0..16 and 64..80 become 0..80, gap
        // included.
        mLockBegin = std::min(mLockBegin, offset);
        mLockEnd = std::max(mLockEnd, offset + size);
    }
    ++mLockCount;
    if (!(flags & kLockReadOnly)) {
        mLockWrites = true;
        // Counted as the lock opens, so an IndexRange answer from before it no longer matches.
        ++mWrites;
    }
    *out = mBytes.data() + offset;
    return GpuResult::kOk;
}

GpuResult GpuBuffer::Unlock()
{
    std::lock_guard<std::recursive_mutex> lock(mShared->mutex);
    if (mLockCount == 0)
        return GpuResult::kInvalidCall;
    if (--mLockCount == 0 && mLockWrites) {
        mLockWrites = false;
        // An empty range is replaced, not merged: joining 0..0 with 64..80 would give 0..80 and
        // upload 64 bytes for nothing.
        if (dirtyBegin >= dirtyEnd) {
            dirtyBegin = mLockBegin;
            dirtyEnd = mLockEnd;
        } else {
            dirtyBegin = std::min(dirtyBegin, mLockBegin);
            dirtyEnd = std::max(dirtyEnd, mLockEnd);
        }
    }
    return GpuResult::kOk;
}

std::vector<VertexElement> GpuVertexDeclaration::GetDeclaration() const
{
    std::vector<VertexElement> out = mElements;
    out.push_back(DeclEnd());
    return out;
}

uint32_t GpuIndexBuffer::index(size_t position) const
{
    // At 2 bytes per index, position 3 starts at byte 6. The memcpy below avoids an unaligned or
    // wrongly typed read.
    const uint8_t* at = bytes().data() + position * index_size();
    if (mFormat == Format::kIndex32) {
        uint32_t value;
        memcpy(&value, at, 4);
        return value;
    }
    uint16_t value;
    memcpy(&value, at, 2);
    return value;
}

template <class Visit>
void GpuIndexBuffer::ForEachIndex(uint32_t start, uint32_t count, Visit&& visit) const
{
    const uint8_t* read = bytes().data() + size_t{start} * index_size();
    // The argument's type sets the read width, so the format is tested once per call instead of
    // once per index.
    auto each = [&](auto index) {
        for (uint32_t i = 0; i < count; ++i) {
            memcpy(&index, read + i * sizeof index, sizeof index);
            visit(i, uint32_t{index});
        }
    };
    if (mFormat == Format::kIndex32)
        each(uint32_t{});
    else
        each(uint16_t{});
}

void GpuIndexBuffer::IndexRange(uint32_t start, uint32_t count, uint32_t* lowest, uint32_t* highest) const
{
    RangeAnswer& last = mLastRange;
    // A new buffer cannot match by accident: the stored count starts at UINT64_MAX and writes() at
    // 0.
    if (last.writes != writes() || last.start != start || last.count != count) {
        // Both start at the opposite extreme so that the first index replaces them; 7, 3, 9 ends
        // as 3 and 9.
        uint32_t low = UINT32_MAX, high = 0;
        ForEachIndex(start, count, [&](uint32_t, uint32_t index) {
            low = std::min(low, index);
            high = std::max(high, index);
        });
        last = {writes(), start, count, low, high};
    }
    *lowest = last.lowest;
    *highest = last.highest;
}

void GpuIndexBuffer::CopyIndices(uint32_t start, uint32_t count, uint32_t shift, uint32_t* out) const
{
    // Index 5 with shift 100 is stored as 105; `out` needs room for `count` entries.
    ForEachIndex(start, count, [&](uint32_t i, uint32_t index) { out[i] = index + shift; });
}

} // namespace platform
