#pragma once

// The graphics adapter: display modes, capabilities and device creation.
// Backends: HeadlessGpuSystem (tests) and the OpenGL systems of gl_gpu.h.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gpu/gpu_backend.h"
#include "platform/gpu/gpu_device.h"
#include "platform/gpu/gpu_types.h"

namespace platform {

class GpuSystem {
public:
    virtual ~GpuSystem() = default;

    // Display modes of the default adapter in one format (display formats:
    // X8R8G8B8, R5G6B5, X1R5G5B5; others have none).
    virtual std::vector<DisplayMode> AdapterModes(Format format) = 0;
    virtual DisplayMode DesktopMode() = 0;
    virtual DeviceCaps Caps() = 0;
    // Whether a depth format works with an adapter and back-buffer format.
    virtual bool CheckDepthStencil(Format adapter_format, Format back_buffer_format, Format depth_format);

    // Makes the device; the calling thread becomes its render thread. `flags`
    // needs exactly one of the vertex-processing bits. On success the
    // parameters hold the back buffer's actual size and format.
    GpuResult CreateDevice(PresentParameters* params, uint32_t flags, std::unique_ptr<GpuDevice>* out);

protected:
    virtual std::unique_ptr<GpuBackend> MakeBackend(const PresentParameters& params, uint32_t flags,
                                                    GpuResult* why) = 0;
};

} // namespace platform
