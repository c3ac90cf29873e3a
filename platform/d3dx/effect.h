#pragma once

// Effects: compiled shader programs with named parameters. Shaders are off
// in this system, so the real compiler refuses every source with a fixed
// text; a fake compiler stands in for tests.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/d3dx/math_types.h"
#include "platform/gpu/gpu_types.h"

namespace platform {

class GpuDevice;

// A parameter of one effect; null when the effect has no such parameter.
using EffectHandle = const void*;

// Resolves the includes of a source being compiled.
class EffectInclude {
public:
    virtual ~EffectInclude() = default;
    // The text of the named file; it stays valid until Close. False fails
    // the compilation.
    virtual bool Open(std::string_view name, std::string_view* text) = 0;
    virtual void Close(std::string_view text) = 0;
};

class Effect {
public:
    virtual ~Effect() = default;
    virtual EffectHandle GetParameterByName(const char* name) = 0;
    virtual GpuResult SetInt(EffectHandle parameter, int32_t value) = 0;
    virtual GpuResult SetFloatArray(EffectHandle parameter, const float* values, uint32_t count) = 0;
    virtual GpuResult SetMatrix(EffectHandle parameter, const Matrix& value) = 0;
    virtual GpuResult SetMatrixArray(EffectHandle parameter, const Matrix* values, uint32_t count) = 0;
    // The current technique: Begin gives its pass count.
    virtual GpuResult Begin(uint32_t* passes) = 0;
    virtual GpuResult BeginPass(uint32_t pass) = 0;
    virtual GpuResult EndPass() = 0;
    virtual GpuResult End() = 0;
    virtual void OnLostDevice() = 0;
    virtual void OnResetDevice() = 0;
};

class EffectCompiler {
public:
    virtual ~EffectCompiler() = default;
    // Null, with the compiler's text in `errors`, when the source does not
    // compile.
    virtual std::unique_ptr<Effect> Compile(GpuDevice* device, const void* source, size_t size, EffectInclude* include,
                                            std::string* errors) = 0;
};

// What the real compiler answers to every source.
inline constexpr const char* kEffectsUnavailableText = "effects cannot be compiled: shaders are off\n";

// The compiler of this system: never compiles.
std::unique_ptr<EffectCompiler> CreateEffectCompiler();

// For tests: compiles any source without "#error", opening every
// `#include "name"` line through the include handler, and records what it
// is asked. Its effects know the parameters whose names occur in the source.
class FakeEffectCompiler : public EffectCompiler {
public:
    struct Record {
        std::vector<std::string> includes;                // in request order
        std::vector<size_t> includeSizes;                 // bytes each include gave
        std::vector<std::string> parameterLookups;        // names asked for
        std::map<std::string, std::vector<float>> values; // last values set, by name
        uint32_t begins = 0, ends = 0, lost = 0, reset = 0;
    };

    std::unique_ptr<Effect> Compile(GpuDevice* device, const void* source, size_t size, EffectInclude* include,
                                    std::string* errors) override;
    // Shared with every effect it made.
    Record& record() { return *mRecord; }

private:
    std::shared_ptr<Record> mRecord = std::make_shared<Record>();
};

} // namespace platform
