/*
 * Holds the process-wide choice of effect backend in an atomic pointer, where null stands for a
 * built-in backend that creates no effects.
 */
#include "graphics/source/directx/effect_backend.h"

#include <atomic>

std::unique_ptr<cEffect> cDisabledEffectBackend::CreateEffect(const char*, uint32_t, cEffectInclude*,
                                                              std::string* errors)
{
    if (errors)
        *errors = kEffectsOffText;
    return nullptr;
}

namespace {

cDisabledEffectBackend& BuiltInBackend()
{
    static cDisabledEffectBackend backend;
    return backend;
}

// Shaders may be built on loader threads.
std::atomic<cEffectBackend*> g_backend{nullptr};

} // namespace

cEffectBackend& GetEffectBackend()
{
    cEffectBackend* backend = g_backend.load(std::memory_order_acquire);
    return backend ? *backend : BuiltInBackend();
}

// The release store pairs with the acquire load in GetEffectBackend, so a thread that sees the
// pointer also sees the object's earlier setup.
void SetEffectBackend(cEffectBackend* backend)
{
    g_backend.store(backend, std::memory_order_release);
}
