/*
 * Checks a device request, lets the subclass make a backend, initialises it and wraps it in a
 * GpuDevice. The caller's parameters change only once Initialize has succeeded.
 */
#include "platform/gpu/gpu_system.h"

#include "platform/gpu/format_info.h"
#include "platform/gpu/gpu_log.h"

namespace platform {

bool GpuSystem::CheckDepthStencil(Format adapter_format, Format back_buffer_format, Format depth_format)
{
    (void)adapter_format;
    (void)back_buffer_format;
    return depth_format == Format::kD16 || depth_format == Format::kD24S8 || depth_format == Format::kD24X8 ||
           depth_format == Format::kD32;
}

GpuResult GpuSystem::CreateDevice(PresentParameters* params, uint32_t flags, std::unique_ptr<GpuDevice>* out)
{
    if (!params || !out)
        return GpuResult::kInvalidCall;
    // A device already held here is destroyed before the new one is made, and later failures leave
    // `out` empty.
    out->reset();
    bool hardware = flags & kCreateHardwareVertexProcessing;
    bool software = flags & kCreateSoftwareVertexProcessing;
    // Equal means that both bits are set or neither is.
    if (hardware == software)
        return GpuResult::kInvalidCall;
    if (params->autoDepthStencil && !GetFormatInfo(params->depthStencilFormat).isDepth) {
        return GpuResult::kInvalidCall;
    }
    // Returned as it stands unless MakeBackend stores another reason.
    GpuResult why = GpuResult::kNotAvailable;
    std::unique_ptr<GpuBackend> backend = MakeBackend(*params, flags, &why);
    if (!backend)
        return why;
    PresentParameters actual = *params;
    GpuResult r = backend->Initialize(&actual);
    if (!Succeeded(r))
        return r;
    *params = actual;
    *out = std::make_unique<GpuDevice>(std::move(backend), actual, Caps());
    return GpuResult::kOk;
}

} // namespace platform
