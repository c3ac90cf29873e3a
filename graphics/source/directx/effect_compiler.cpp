#include "graphics/source/directx/effect_compiler.h"

#include <atomic>
#include <memory>

#include "platform/d3dx/effect.h"

namespace {

platform::EffectCompiler& SystemCompiler()
{
    static const std::unique_ptr<platform::EffectCompiler> compiler = platform::CreateEffectCompiler();
    return *compiler;
}

// Shaders may be built on loader threads.
std::atomic<platform::EffectCompiler*> g_compiler{nullptr};

} // namespace

platform::EffectCompiler& GetEffectCompiler()
{
    platform::EffectCompiler* compiler = g_compiler.load(std::memory_order_acquire);
    return compiler ? *compiler : SystemCompiler();
}

void SetEffectCompiler(platform::EffectCompiler* compiler)
{
    g_compiler.store(compiler, std::memory_order_release);
}
