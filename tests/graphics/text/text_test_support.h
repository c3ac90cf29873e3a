#pragma once
// Shared by the text and effect tests: resource bytes from memory, and the
// graphics device service on a given GPU system for the length of a test.

#include <functional>
#include <memory>
#include <string>

#include "graphics/source/directx/direct_graphics.h"
#include "platform/gpu/gpu_system.h"
#include "tests/resource_man/resource_test_support.h"

// A resource's bytes as a pack entry gives them.
struct ResourceBytes {
    explicit ResourceBytes(const std::string& bytes) : stream(StreamOf(bytes)), size(bytes.size()) {}
    std::unique_ptr<cDataAccessor> Accessor() { return std::make_unique<cPackDataAccessor>(&stream, nullptr, 0, size); }
    cMemoryStream stream;
    size_t size;
};

// The device service initialised in a window of the given size on the
// system the factory makes; shut down again at the end.
class ScopedGraphics {
public:
    using Factory = std::function<std::unique_ptr<platform::GpuSystem>()>;
    ScopedGraphics(Factory factory, int32_t width, int32_t height)
    {
        cDirectGraphics::SetGpuSystemFactory(std::move(factory));
        cDisplayMode design;
        design.width = width;
        design.height = height;
        mOk = cDirectGraphics::GetInstance()->Initialize(design, {0, 0, width, height}, 0, 0);
    }
    ~ScopedGraphics()
    {
        cDirectGraphics::GetInstance()->Shutdown();
        cDirectGraphics::SetGpuSystemFactory(nullptr);
    }
    ScopedGraphics(const ScopedGraphics&) = delete;
    ScopedGraphics& operator=(const ScopedGraphics&) = delete;

    bool Ok() const { return mOk; }

private:
    bool mOk = false;
};
