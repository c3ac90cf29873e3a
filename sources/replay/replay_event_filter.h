#pragma once
// The window's event queue during a replay with a real window: the input
// comes from the replay file, so the devices' own keys, text and mouse
// events are dropped, and so is the loss of focus (which would stop the
// frames while a window manager looks elsewhere).

#include <memory>

#include "platform/window/event_source.h"

class cReplayEventFilter : public platform::EventSource {
public:
    explicit cReplayEventFilter(std::unique_ptr<platform::EventSource> inner) : mInner(std::move(inner)) {}

    bool Peek(platform::WindowEvent* out) override;
    bool Take(platform::WindowEvent* out) override;
    void Wait() override;
    bool Post(const platform::WindowEvent& event) override { return mInner && mInner->Post(event); }

    static bool IsDropped(const platform::WindowEvent& event);

private:
    void DropLeading();

    std::unique_ptr<platform::EventSource> mInner;
};
