/*
 * Picks an adapter mode for a requested one by narrowing the offered list step by step and taking
 * the highest-ranked survivor. FindDisplayMode gathers the modes of five formats and hands them to
 * SelectDisplayMode, which does the choosing.
 */
#include "graphics/source/directx/display_mode.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "graphics/source/directx/pixel_format.h"
#include "platform/gpu/gpu_system.h"

namespace {

constexpr float kAspectTolerance = 0.0001f;

// A filter that nothing passes leaves the list as it was, so a list that starts non-empty stays so
// and modes.back() is valid later.
template <class Keep>
void Narrow(std::vector<platform::DisplayMode>& modes, Keep keep)
{
    std::vector<platform::DisplayMode> kept;
    std::copy_if(modes.begin(), modes.end(), std::back_inserter(kept), keep);
    if (!kept.empty())
        modes.swap(kept);
}

} // namespace

// Bits outrank size: 800x600 at 32 bits sorts above 1600x1200 at 16.
bool DisplayModeLess(const platform::DisplayMode& a, const platform::DisplayMode& b)
{
    // A strict order: sorting with a looser test is undefined.
    return std::make_tuple(FormatBits(a.format), a.width, a.height, a.refreshRate) <
           std::make_tuple(FormatBits(b.format), b.width, b.height, b.refreshRate);
}

cDisplayMode SelectDisplayMode(std::vector<platform::DisplayMode> modes, const cDisplayMode& request, float aspect,
                               platform::DisplayMode* chosen)
{
    if (chosen)
        *chosen = {};
    if (modes.empty())
        return request;
    if (aspect == 0.0f)
        aspect = float(request.width) / float(request.height);
    Narrow(modes,
           [&](const platform::DisplayMode& m) { return int32_t(FormatBits(m.format)) >= request.bitsPerPixel; });
    Narrow(modes, [&](const platform::DisplayMode& m) {
        // 1280x720 and 1920x1080 agree within the tolerance, but 1366x768 is about 0.0009 off 16:9
        // and is dropped.
        return std::fabs(float(m.width) / float(m.height) - aspect) < kAspectTolerance;
    });
    // If 1920x1080 is requested and only 1280x720 and 1600x900 remain, neither size filter applies
    // and the sort picks 1600x900.
    Narrow(modes, [&](const platform::DisplayMode& m) { return int32_t(m.height) == request.height; });
    Narrow(modes, [&](const platform::DisplayMode& m) { return int32_t(m.width) == request.width; });
    std::sort(modes.begin(), modes.end(), DisplayModeLess);
    const platform::DisplayMode& best = modes.back();
    if (chosen)
        *chosen = best;
    cDisplayMode result = request;
    result.width = int32_t(best.width);
    result.height = int32_t(best.height);
    result.bitsPerPixel = int32_t(FormatBits(best.format));
    return result;
}

cDisplayMode FindDisplayMode(platform::GpuSystem& system, const cDisplayMode& request, float aspect,
                             platform::DisplayMode* chosen)
{
    using platform::Format;
    std::vector<platform::DisplayMode> modes;
    for (Format f : {Format::kX1R5G5B5, Format::kR5G6B5, Format::kR8G8B8, Format::kX8R8G8B8, Format::kA8R8G8B8}) {
        std::vector<platform::DisplayMode> some = system.AdapterModes(f);
        modes.insert(modes.end(), some.begin(), some.end());
    }
    return SelectDisplayMode(std::move(modes), request, aspect, chosen);
}
