#pragma once
// A display mode as the settings and the graphics device exchange it, and
// the choice of an adapter mode for a request.

#include <cstdint>
#include <vector>

#include "platform/gpu/gpu_types.h"

namespace platform {
class GpuSystem;
}

struct cDisplayMode {
    int32_t width = 1024;
    int32_t height = 768;
    int32_t bitsPerPixel = 32; // 16, 24 or 32
    uint8_t fullScreen = 0;    // the setting "video.window" is its negation
    uint8_t wide = 0;          // wide layout requested or in force

    friend bool operator==(const cDisplayMode&, const cDisplayMode&) = default;
};

// Bits, then width, then height, then refresh rate, ascending.
bool DisplayModeLess(const platform::DisplayMode& a, const platform::DisplayMode& b);

// The best of the offered modes for the request: those with at least its
// bits, then its aspect (`aspect`, or the request's own when 0), its height
// and its width are kept in turn, each filter only when something passes;
// of what is left the largest and fastest. Width, height and bits come from
// that mode, the flags from the request; the request itself when nothing is
// offered. `chosen` receives the adapter mode taken (refresh rate included).
cDisplayMode SelectDisplayMode(std::vector<platform::DisplayMode> modes, const cDisplayMode& request, float aspect,
                               platform::DisplayMode* chosen = nullptr);
// The same over the default adapter's modes in the 16- and 32-bit formats.
cDisplayMode FindDisplayMode(platform::GpuSystem& system, const cDisplayMode& request, float aspect,
                             platform::DisplayMode* chosen = nullptr);
