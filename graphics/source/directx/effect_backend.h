#pragma once
// The effect compiler that shaders are built with. Shaders stay off on this
// platform, so the built-in compiler builds no effect and says why; tests
// put a fake in its place.

#include <cstdint>
#include <memory>
#include <string>

// A compiled effect. Parameter handles are opaque; null is none.
class cEffect {
public:
    using Handle = const void*;

    virtual ~cEffect() = default;
    virtual Handle GetParameterByName(Handle parent, const char* name) = 0;
    virtual void OnLostDevice() = 0;
    virtual void OnResetDevice() = 0;
};

// Answers the compiler's include requests.
class cEffectInclude {
public:
    virtual ~cEffectInclude() = default;
    // The text of an included file, valid until Close; false to fail the
    // compilation.
    virtual bool Open(const std::string& fileName, const char** data, uint32_t* size) = 0;
    virtual void Close(const char* data) = 0;
};

class cEffectBackend {
public:
    virtual ~cEffectBackend() = default;
    // The effect, or null with the compiler's messages in `errors`.
    virtual std::unique_ptr<cEffect> CreateEffect(const char* source, uint32_t size, cEffectInclude* include,
                                                  std::string* errors) = 0;
};

// What the built-in compiler reports for every effect.
inline constexpr const char* kEffectsOffText = "effect compiler: shaders are off on this platform\n";

class cDisabledEffectBackend final : public cEffectBackend {
public:
    std::unique_ptr<cEffect> CreateEffect(const char* source, uint32_t size, cEffectInclude* include,
                                          std::string* errors) override;
};

// The compiler in use: the built-in one unless another was set. Set it
// before shaders are loaded; the caller keeps it alive while it is set.
cEffectBackend& GetEffectBackend();
// Null goes back to the built-in compiler.
void SetEffectBackend(cEffectBackend* backend);
