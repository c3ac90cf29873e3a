#pragma once
// The window message queue over SDL2 events. Main thread only, except Post.
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "platform/window/event_source.h"

union SDL_Event;

namespace platform {

class SdlEventSource final : public EventSource {
public:
    // Null when SDL events cannot be had; the reason goes to `error`.
    static std::unique_ptr<SdlEventSource> Create(std::string* error);
    ~SdlEventSource() override;

    SdlEventSource(const SdlEventSource&) = delete;
    SdlEventSource& operator=(const SdlEventSource&) = delete;

    bool Peek(WindowEvent* out) override;
    bool Take(WindowEvent* out) override;
    void Wait() override;
    bool Post(const WindowEvent& event) override;

private:
    SdlEventSource() = default;
    bool Front(WindowEvent* out, bool remove);
    WindowEvent Translate(const SDL_Event& e, bool remove);

    uint32_t mPostedType = 0; // SDL user event marking one entry of mPosted
    std::mutex mPostedLock;
    std::deque<WindowEvent> mPosted; // guarded by mPostedLock
};

} // namespace platform
