#pragma once
// Carrying the start of a device buffer over into its replacement, for
// writes that grow a buffer past what it holds.

#include <cstdint>
#include <vector>

namespace platform {
class GpuBuffer;
}

// The first `bytes` bytes of the buffer; empty without a buffer or bytes.
std::vector<uint8_t> CopyBufferPrefix(platform::GpuBuffer* buffer, uint32_t bytes);
// Writes them back at the start of the (new) buffer.
void RestoreBufferPrefix(platform::GpuBuffer* buffer, const std::vector<uint8_t>& prefix);
