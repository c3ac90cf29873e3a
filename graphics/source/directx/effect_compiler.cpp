/*
 * Returns the effect compiler in use: the one set through an atomic pointer, or the system's when
 * that pointer is null.
 */
#include "graphics/source/directx/effect_compiler.h"

#include <atomic>
#include <memory>

#include "platform/d3dx/effect.h"

namespace {

platform::EffectCompiler& SystemCompiler()
{
    // Created on the first call that finds no override, then kept; C++ makes this initialisation
    // happen once across threads.
    static const std::unique_ptr<platform::EffectCompiler> compiler = platform::CreateEffectCompiler();
    return *compiler;
}

// Shaders may be built on loader threads.
std::atomic<platform::EffectCompiler*> gCompiler{nullptr};

} // namespace

platform::EffectCompiler& GetEffectCompiler()
{
    platform::EffectCompiler* compiler = gCompiler.load(std::memory_order_acquire);
    return compiler ? *compiler : SystemCompiler();
}

void SetEffectCompiler(platform::EffectCompiler* compiler)
{
    gCompiler.store(compiler, std::memory_order_release);
}
