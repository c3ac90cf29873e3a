#pragma once
// A growable vertex buffer in one vertex layout (a vertex-format code or a
// declaration). Dynamic buffers live in the default pool and join the
// device-resource list: on device loss they are released, on reset made
// again empty with flag 8 set so the owner knows to refill them.

#include <cstdint>
#include <memory>

#include "graphics/source/directx/device_resource.h"
#include "graphics/source/directx/growable_buffer.h"
#include "platform/gpu/gpu_objects.h"
#include "platform/gpu/vertex_format.h"

class cDirectGraphicsVertexBuffer : public cDeviceResource,
                                    public tGrowableBuffer<cDirectGraphicsVertexBuffer, platform::GpuVertexBuffer> {
public:
    enum Flags : uint32_t {
        kDynamic = 1,      // default pool, dynamic, in the device-resource list
        kDefaultPool = 4,  // default pool, static
        kContentsLost = 8, // set by a reset; the owner clears it after refilling
    };
    // SetFormat's code for "use the declaration".
    static constexpr uint32_t kUseDeclaration = 0xffffffffu;

    cDirectGraphicsVertexBuffer() = default;
    ~cDirectGraphicsVertexBuffer() override;
    cDirectGraphicsVertexBuffer(const cDirectGraphicsVertexBuffer&) = delete;
    cDirectGraphicsVertexBuffer& operator=(const cDirectGraphicsVertexBuffer&) = delete;

    // All fields cleared, then SetFormat.
    void Create(uint32_t fvf, const platform::VertexElement* elements, uint32_t elementCount);
    // A vertex-format code, or kUseDeclaration with the elements (the count
    // includes the end marker). Drops the buffer (capacity 0).
    void SetFormat(uint32_t fvf, const platform::VertexElement* elements, uint32_t elementCount);
    // The other buffer's layout; drops the buffer.
    void CopyFormat(const cDirectGraphicsVertexBuffer& other);
    // Makes a buffer of n vertices; the old one and its contents go.
    void SetCapacity(uint32_t n);
    // Vertices [first, first + n) (n 0: up to the count, cut to the count);
    // null when first >= count or there is no buffer.
    void* Lock(uint32_t first, uint32_t n) { return LockElements(first, n); }
    // Copies n vertices to first, growing the count (and the capacity) to
    // reach first + n; vertices before first are kept.
    bool Write(uint32_t first, const void* data, uint32_t n) { return WriteElements(first, data, n, UINT32_MAX); }
    // Stream 0 and layout, skipped when already the device's current buffer.
    void Bind();
    void SetFlags(uint32_t mask, bool on);
    // Byte offset of an element within a vertex; the stride when the layout
    // has no such element.
    uint32_t GetElementOffset(platform::DeclUsage usage, uint32_t usageIndex) const;

    void OnLostDevice() override;
    void OnResetDevice() override;

    uint32_t ElementSize() const { return mStride; }
    uint32_t GetStride() const { return mStride; }
    uint32_t GetFVF() const { return mFvf; }
    uint32_t GetFlags() const { return mFlags; }
    const std::shared_ptr<platform::GpuVertexDeclaration>& GetDeclaration() const { return mDeclaration; }

private:
    std::shared_ptr<platform::GpuVertexDeclaration> mDeclaration;
    uint32_t mStride = 0;
    uint32_t mFvf = 0;
    uint32_t mFlags = 0;
};
