#pragma once

// CPU-side device objects: textures, surfaces, vertex and index buffers and
// vertex declarations. Any thread may create, lock, fill and release them;
// every entry takes the device lock. The backend makes its own objects (GL
// names) lazily on the render thread from these copies, and a released
// object's backend part is handed back to the device to be destroyed there.

#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/gpu/gpu_types.h"
#include "platform/gpu/vertex_format.h"

namespace platform {

class GpuBackend;

// A backend's part of an object (GL names); destroyed on the render thread.
class BackendObject {
public:
    virtual ~BackendObject() = default;
};

// State shared by a device and every object made from it. Objects keep it
// alive, so releasing an object after its device is safe.
class DeviceShared {
public:
    // The one device lock: recursive, taken by every entry point.
    std::recursive_mutex mutex;

    bool OnRenderThread() const { return std::this_thread::get_id() == renderThread; }
    // Queues a backend part for destruction on the render thread, or drops it
    // at once when the backend is gone (its context took the names with it).
    void Retire(std::unique_ptr<BackendObject> object);
    // Render thread only: the queued parts, taken out of the queue.
    std::vector<std::unique_ptr<BackendObject>> TakeRetired();

    // Guarded by `mutex`.
    std::thread::id renderThread;
    GpuBackend* backend = nullptr;   // null once the device is gone
    uint32_t defaultPoolObjects = 0; // live default-pool objects (block Reset)

private:
    std::vector<std::unique_ptr<BackendObject>> mRetired; // guarded by `mutex`
};

class GpuSurface;

class GpuTexture : public std::enable_shared_from_this<GpuTexture> {
public:
    struct Level {
        uint32_t width = 0, height = 0, pitch = 0;
        std::vector<uint8_t> bytes;
        uint32_t lockCount = 0;
        bool lockWrites = false; // a lock that may write is open
        bool cpuDirty = true;    // CPU copy newer than the backend's
        bool gpuNewer = false;   // rendered into since the CPU copy was taken
    };

    GpuTexture(std::shared_ptr<DeviceShared> shared, uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
               Format format, Pool pool, bool internal);
    ~GpuTexture();
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;

    uint32_t GetLevelCount() const;
    Format format() const { return mFormat; }
    uint32_t usage() const { return mUsage; }
    Pool pool() const { return mPool; }
    GpuResult GetLevelDesc(uint32_t level, SurfaceDesc* out) const;
    // The surface of one level; it keeps the texture alive.
    std::shared_ptr<GpuSurface> GetSurfaceLevel(uint32_t level);
    // Locks a level (or a rectangle of it) for direct access to its bytes,
    // B, G, R, A order for A8R8G8B8, row 0 the top. Locks nest.
    GpuResult LockRect(uint32_t level, LockedRect* out, const Rect* rect, uint32_t flags);
    GpuResult UnlockRect(uint32_t level);

    // For backends, under the device lock.
    Level& level(uint32_t i) { return mLevels[i]; }
    const Level& level(uint32_t i) const { return mLevels[i]; }
    bool AnyLevelLocked() const;
    std::unique_ptr<BackendObject>& backend_data() { return mBackendData; }
    DeviceShared& shared() { return *mShared; }
    // A back buffer replaced by a reset is stale: it can no longer be a target.
    bool stale() const { return mStale; }
    void MarkStale() { mStale = true; }
    // Filled with a colour on the CPU (pixels of `rect` in level `level`).
    void FillCpu(uint32_t level, const Rect& rect, uint32_t argb);

private:
    std::shared_ptr<DeviceShared> mShared;
    Format mFormat;
    uint32_t mUsage;
    Pool mPool;
    bool mInternal;
    bool mStale = false;
    std::vector<Level> mLevels;
    std::unique_ptr<BackendObject> mBackendData;
};

// One level of a texture (render targets, fills, read-back).
class GpuSurface {
public:
    GpuSurface(std::shared_ptr<GpuTexture> texture, uint32_t level) : mTexture(std::move(texture)), mLevel(level) {}
    GpuResult GetDesc(SurfaceDesc* out) const;
    GpuResult LockRect(LockedRect* out, const Rect* rect, uint32_t flags)
    {
        return mTexture->LockRect(mLevel, out, rect, flags);
    }
    GpuResult UnlockRect() { return mTexture->UnlockRect(mLevel); }
    const std::shared_ptr<GpuTexture>& texture() const { return mTexture; }
    uint32_t level() const { return mLevel; }

private:
    std::shared_ptr<GpuTexture> mTexture;
    uint32_t mLevel;
};

// A vertex or index buffer: bytes with a lock count and a dirty range.
class GpuBuffer {
public:
    GpuBuffer(std::shared_ptr<DeviceShared> shared, uint32_t length, uint32_t usage, Pool pool);
    virtual ~GpuBuffer();
    GpuBuffer(const GpuBuffer&) = delete;
    GpuBuffer& operator=(const GpuBuffer&) = delete;

    // Locks `size` bytes from `offset` (size 0: to the end); the pointer shows
    // the current contents.
    GpuResult Lock(uint32_t offset, uint32_t size, void** out, uint32_t flags);
    GpuResult Unlock();
    uint32_t length() const { return static_cast<uint32_t>(mBytes.size()); }
    uint32_t usage() const { return mUsage; }
    Pool pool() const { return mPool; }

    // For backends and validation, under the device lock.
    const std::vector<uint8_t>& bytes() const { return mBytes; }
    bool locked() const { return mLockCount > 0; }
    // Counts the locks that may write: what was learnt of the bytes holds
    // while it stays the same.
    uint64_t writes() const { return mWrites; }
    // Dirty byte range [begin, end), empty when begin >= end.
    uint32_t dirtyBegin = 0, dirtyEnd = 0;
    std::unique_ptr<BackendObject>& backend_data() { return mBackendData; }
    DeviceShared& shared() { return *mShared; }

private:
    std::shared_ptr<DeviceShared> mShared;
    std::vector<uint8_t> mBytes;
    uint32_t mUsage;
    Pool mPool;
    uint32_t mLockCount = 0;
    uint32_t mLockBegin = 0, mLockEnd = 0;
    bool mLockWrites = false;
    uint64_t mWrites = 0;
    std::unique_ptr<BackendObject> mBackendData;
};

class GpuVertexBuffer : public GpuBuffer {
public:
    GpuVertexBuffer(std::shared_ptr<DeviceShared> shared, uint32_t length, uint32_t usage, uint32_t fvf, Pool pool)
        : GpuBuffer(std::move(shared), length, usage, pool), mFvf(fvf)
    {}
    uint32_t fvf() const { return mFvf; }

private:
    uint32_t mFvf;
};

class GpuIndexBuffer : public GpuBuffer {
public:
    GpuIndexBuffer(std::shared_ptr<DeviceShared> shared, uint32_t length, uint32_t usage, Format format, Pool pool)
        : GpuBuffer(std::move(shared), length, usage, pool), mFormat(format)
    {}
    Format format() const { return mFormat; }
    uint32_t index_size() const { return mFormat == Format::kIndex32 ? 4 : 2; }
    // The index at `position`, which the caller checked against length().
    uint32_t index(size_t position) const;
    // The lowest and highest of `count` indices from `start` (checked too);
    // lowest is UINT32_MAX and highest 0 for none. The last answer is kept
    // until the next write: a static buffer is drawn from the same way
    // every frame.
    void IndexRange(uint32_t start, uint32_t count, uint32_t* lowest, uint32_t* highest) const;
    // `count` indices from `start` (checked too), each plus `shift`, into
    // `out`: a draw's indices joining a batch, with no call per index.
    void CopyIndices(uint32_t start, uint32_t count, uint32_t shift, uint32_t* out) const;

private:
    // Calls visit(i, index) for `count` indices from `start`, each read at
    // the buffer's index size.
    template <class Visit>
    void ForEachIndex(uint32_t start, uint32_t count, Visit&& visit) const;

    Format mFormat;
    // The last IndexRange, under the device lock as every call is.
    struct RangeAnswer {
        uint64_t writes = UINT64_MAX;
        uint32_t start = 0, count = 0, lowest = 0, highest = 0;
    };
    mutable RangeAnswer mLastRange;
};

class GpuVertexDeclaration {
public:
    explicit GpuVertexDeclaration(std::vector<VertexElement> elements) : mElements(std::move(elements)) {}
    // The elements followed by the end marker.
    std::vector<VertexElement> GetDeclaration() const;
    // The elements without the end marker.
    const std::vector<VertexElement>& elements() const { return mElements; }

private:
    std::vector<VertexElement> mElements;
};

} // namespace platform
