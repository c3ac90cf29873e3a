#pragma once

// Where the GPU layer reports failures. The engine routes this into its log;
// until it does, entries go to stderr.

#include <functional>
#include <string>

namespace platform {

using GpuLogSink = std::function<void(const std::string& text)>;

// Replaces the sink; an empty function restores stderr. Not thread-safe with
// concurrent logging: set it once at start.
void SetGpuLogSink(GpuLogSink sink);
// printf-style entry; a line feed is added when missing.
void GpuLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace platform
