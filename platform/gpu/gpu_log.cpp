/*
 * Formats a failure message and hands it to a replaceable sink, or to stderr while the sink is
 * empty. One mutex covers both replacing and calling the sink, so messages from several threads
 * come out one at a time.
 */
#include "platform/gpu/gpu_log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "platform/gpu/gpu_types.h"

namespace platform {

namespace {

std::mutex& SinkMutex()
{
    static std::mutex gM;
    return gM;
}

GpuLogSink& Sink()
{
    static GpuLogSink gSink; // guarded by SinkMutex()
    return gSink;
}

} // namespace

void SetGpuLogSink(GpuLogSink sink)
{
    std::lock_guard<std::mutex> lock(SinkMutex());
    Sink() = std::move(sink);
}

void GpuLog(const char* format, ...)
{
    // Longer text is cut to 1023 characters, as vsnprintf keeps the last byte for the terminator.
    char buffer[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::string text(buffer);
    if (text.empty() || text.back() != '\n')
        text += '\n';
    // The sink runs with this non-recursive mutex held, so it must not call GpuLog or
    // SetGpuLogSink itself.
    std::lock_guard<std::mutex> lock(SinkMutex());
    if (Sink()) {
        Sink()(text);
    } else {
        fputs(text.c_str(), stderr);
    }
}

const char* GpuResultText(GpuResult r)
{
    switch (r) {
    case GpuResult::kOk: return "ok";
    case GpuResult::kInvalidCall: return "invalid call";
    case GpuResult::kNotAvailable: return "not available";
    case GpuResult::kOutOfMemory: return "out of memory";
    case GpuResult::kDeviceLost: return "device lost";
    case GpuResult::kDeviceNotReset: return "device not reset";
    case GpuResult::kInvalidData: return "invalid data";
    case GpuResult::kWrongThread: return "not the render thread";
    }
    return "unknown result";
}

} // namespace platform
