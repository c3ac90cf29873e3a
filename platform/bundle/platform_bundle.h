#pragma once
// Every backend the engine runs on, chosen once: the program entry (or a
// tool, a test fixture, a benchmark) builds one bundle, real or headless,
// and hands it to the application service; the services above make their
// window, events, cursors, GPU system, audio output and input from it and
// never name a backend themselves.
#include <memory>
#include <string>

#include "platform/window/window.h"

namespace platform {

class AudioDevice;
class CursorSystem;
class EventSource;
class GpuSystem;
class InputSource;

class PlatformBundle {
public:
    virtual ~PlatformBundle() = default;

    virtual bool IsHeadless() const = 0;

    // Null with the reason in `error` when the system refuses.
    virtual std::unique_ptr<Window> CreateWindow(const WindowDesc& desc, std::string* error) = 0;
    virtual std::unique_ptr<EventSource> CreateEventSource(std::string* error) = 0;
    virtual std::unique_ptr<CursorSystem> CreateCursors(std::string* error) = 0;

    // A system drawing into `window` when this bundle made it and it still
    // stands; otherwise one that draws nowhere. `drawsIntoWindow` says which.
    virtual std::unique_ptr<GpuSystem> CreateGpuSystem(const Window* window, bool* drawsIntoWindow) = 0;
    // May be not ready (no sound card): the caller decides what plays instead.
    virtual std::unique_ptr<AudioDevice> CreateAudioDevice() = 0;
    // `window` gives focus and the client origin and must outlive the source.
    virtual std::unique_ptr<InputSource> CreateInputSource(const Window& window) = 0;
};

// The desktop: SDL window and events, OpenGL, SDL audio and cursors.
std::unique_ptr<PlatformBundle> CreateDesktopPlatform();
// No display, GPU or sound card: in-memory window, scripted events and
// input, a GPU that records calls, an audio output that only keeps time.
std::unique_ptr<PlatformBundle> CreateHeadlessPlatform();

// The bundle services use when the program installed none (tests that
// build a service alone): the desktop one, made on first use.
PlatformBundle& DefaultPlatform();

} // namespace platform
