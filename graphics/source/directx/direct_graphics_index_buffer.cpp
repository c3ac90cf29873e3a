/*
 * Allocates 16-bit index storage on the shared device and binds it, keeping cDirectGraphics
 * informed of whose indices are in use.
 */
#include "graphics/source/directx/direct_graphics_index_buffer.h"

#include "basic/source/win32/log.h"
#include "graphics/source/directx/direct_graphics.h"
#include "platform/gpu/gpu_device.h"

using platform::GpuResult;

cDirectGraphicsIndexBuffer::~cDirectGraphicsIndexBuffer()
{
    ReleaseBuffer();
}

void cDirectGraphicsIndexBuffer::SetCapacity(uint32_t n)
{
    if (!BeginCapacity(n) || n == 0)
        return;
    platform::GpuDevice* device = cDirectGraphics::GetDevice();
    GpuResult r = GpuResult::kNotAvailable;
    // The bound keeps n * 2 from wrapping: 2147483648 indices would ask for 0 bytes. Without a
    // device, or past the bound, r stays kNotAvailable and the failure path runs.
    if (device && n <= UINT32_MAX / 2)
        r = device->CreateIndexBuffer(n * 2, platform::kUsageWriteOnly, platform::Format::kIndex16,
                                      platform::Pool::kManaged, &mBuffer);
    if (!platform::Succeeded(r)) {
        CF_LOG_ERROR("CreateIndexBuffer failed( %x )\n", unsigned(r));
        mBuffer.reset();
    }
}

void cDirectGraphicsIndexBuffer::Bind()
{
    if (platform::GpuDevice* device = cDirectGraphics::GetDevice()) {
        device->SetIndices(mBuffer);
        // Clears the flag that makes cDirectGraphics split long draws for the quad indices.
        cDirectGraphics::GetInstance()->NoteQuadIndicesBound(false);
    }
}
