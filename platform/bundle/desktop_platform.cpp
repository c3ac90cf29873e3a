/*
 * Binds the bundle interface to the SDL and OpenGL backends. The class keeps no state, and each
 * factory hands ownership of its result to the caller. The one decision taken at run time is in
 * CreateGpuSystem, which looks at the window it receives. CreateDesktopPlatform makes a separate
 * bundle per call, while DefaultPlatform shares a single one across the process.
 */
#include <memory>

#include "platform/audio/audio_device.h"
#include "platform/bundle/platform_bundle.h"
#include "platform/cursor/sdl_cursor_system.h"
#include "platform/gpu/gl_gpu.h"
#include "platform/gpu/headless_gpu.h"
#include "platform/input/sdl_input_source.h"
#include "platform/window/sdl_event_source.h"
#include "platform/window/sdl_window.h"

namespace platform {
namespace {

class DesktopPlatform final : public PlatformBundle {
public:
    bool IsHeadless() const override { return false; }

    std::unique_ptr<Window> CreateWindow(const WindowDesc& desc, std::string* error) override
    {
        return SdlWindow::Create(desc, error);
    }
    std::unique_ptr<EventSource> CreateEventSource(std::string* error) override
    {
        return SdlEventSource::Create(error);
    }
    std::unique_ptr<CursorSystem> CreateCursors(std::string* error) override { return SdlCursorSystem::Create(error); }

    std::unique_ptr<GpuSystem> CreateGpuSystem(const Window* window, bool* drawsIntoWindow) override
    {
        // A window attached from elsewhere (a headless one in tests) has no
        // surface to draw into.
        const auto* sdl = dynamic_cast<const SdlWindow*>(window);
        // The cast also yields null for a null window, so that case, a window of another type and
        // one without a native handle all end at the headless system.
        if (sdl && sdl->NativeHandle()) {
            *drawsIntoWindow = true;
            return CreateWindowGpuSystem(sdl->NativeHandle());
        }
        *drawsIntoWindow = false;
        HeadlessGpuConfig config;
        config.keepCallLog = false; // no test reads it, and a long run must not grow
        return std::make_unique<HeadlessGpuSystem>(config);
    }

    std::unique_ptr<AudioDevice> CreateAudioDevice() override { return CreateSdlAudioDevice(); }

    std::unique_ptr<InputSource> CreateInputSource(const Window& window) override
    {
        return std::make_unique<SdlInputSource>(window);
    }
};

} // namespace

std::unique_ptr<PlatformBundle> CreateDesktopPlatform()
{
    return std::make_unique<DesktopPlatform>();
}

PlatformBundle& DefaultPlatform()
{
    // Releasing the pointer means no destructor runs at exit, so static objects torn down late can
    // still use the reference. The function static is initialised once, even when several threads
    // make the first call together.
    static PlatformBundle* const bundle = CreateDesktopPlatform().release(); // lives to exit
    return *bundle;
}

} // namespace platform
