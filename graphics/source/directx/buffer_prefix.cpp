/*
 * Saves the first bytes of a GPU buffer to memory and writes them back into another, locking just
 * that range. The copy has to be taken before the old buffer is given up; a failure in either step
 * is silent.
 */
#include "graphics/source/directx/buffer_prefix.h"

#include <cstring>

#include "platform/gpu/gpu_objects.h"

std::vector<uint8_t> CopyBufferPrefix(platform::GpuBuffer* buffer, uint32_t bytes)
{
    std::vector<uint8_t> prefix;
    void* bits = nullptr;
    // A range longer than the buffer gives an empty prefix, which RestoreBufferPrefix ignores.
    if (!buffer || bytes == 0 || bytes > buffer->length() ||
        !platform::Succeeded(buffer->Lock(0, bytes, &bits, platform::kLockReadOnly)))
        return prefix;
    prefix.assign(static_cast<const uint8_t*>(bits), static_cast<const uint8_t*>(bits) + bytes);
    buffer->Unlock();
    return prefix;
}

void RestoreBufferPrefix(platform::GpuBuffer* buffer, const std::vector<uint8_t>& prefix)
{
    void* bits = nullptr;
    if (!buffer || prefix.empty() || prefix.size() > buffer->length() ||
        !platform::Succeeded(buffer->Lock(0, uint32_t(prefix.size()), &bits, 0)))
        return;
    std::memcpy(bits, prefix.data(), prefix.size());
    buffer->Unlock();
}
