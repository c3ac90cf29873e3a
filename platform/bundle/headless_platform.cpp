/*
 * Supplies the bundle with in-memory and scripted backends, so services can run without a display
 * or sound card. The error parameters stay unnamed because no factory here reports through them,
 * and no state is kept between calls.
 */
#include <memory>

#include "platform/audio/null_audio_device.h"
#include "platform/bundle/platform_bundle.h"
#include "platform/cursor/cursor_system.h"
#include "platform/gpu/headless_gpu.h"
#include "platform/input/scripted_input_source.h"
#include "platform/window/headless_window.h"
#include "platform/window/scripted_event_source.h"

namespace platform {
namespace {

class HeadlessPlatform final : public PlatformBundle {
public:
    bool IsHeadless() const override { return true; }

    std::unique_ptr<Window> CreateWindow(const WindowDesc& desc, std::string*) override
    {
        return std::make_unique<HeadlessWindow>(desc);
    }
    std::unique_ptr<EventSource> CreateEventSource(std::string*) override
    {
        return std::make_unique<ScriptedEventSource>();
    }
    std::unique_ptr<CursorSystem> CreateCursors(std::string*) override
    {
        return std::make_unique<HeadlessCursorSystem>();
    }

    // The window is ignored, so null is accepted and the answer is false whatever is passed.
    std::unique_ptr<GpuSystem> CreateGpuSystem(const Window*, bool* drawsIntoWindow) override
    {
        *drawsIntoWindow = false;
        HeadlessGpuConfig config;
        config.keepCallLog = false; // no test reads it, and a long run must not grow
        return std::make_unique<HeadlessGpuSystem>(config);
    }

    // Uses the default format, 44100 Hz stereo; its play cursors move only through Advance.
    std::unique_ptr<AudioDevice> CreateAudioDevice() override { return std::make_unique<NullAudioDevice>(); }

    std::unique_ptr<InputSource> CreateInputSource(const Window&) override
    {
        // The window is not passed on, so this source does not depend on its lifetime.
        return std::make_unique<ScriptedInputSource>();
    }
};

} // namespace

// Has to be installed explicitly, since DefaultPlatform returns the desktop bundle.
std::unique_ptr<PlatformBundle> CreateHeadlessPlatform()
{
    return std::make_unique<HeadlessPlatform>();
}

} // namespace platform
