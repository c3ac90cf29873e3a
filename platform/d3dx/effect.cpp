/*
 * Offers two compilers behind one interface: one turns down every source with a fixed text, the
 * other only scans the source for words and builds an effect that treats those words as its
 * parameters. The effect hands out pointers into its own name list as handles, and its setters all
 * end in one private function that writes floats into a record. Compiler and effects share
 * ownership of that record, so it stays readable after an effect is destroyed.
 */
#include "platform/d3dx/effect.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

class UnavailableCompiler : public EffectCompiler {
public:
    std::unique_ptr<Effect> Compile(GpuDevice*, const void*, size_t, EffectInclude*, std::string* errors) override
    {
        if (errors)
            *errors = kEffectsUnavailableText;
        return nullptr;
    }
};

class FakeEffect : public Effect {
public:
    FakeEffect(std::shared_ptr<FakeEffectCompiler::Record> record, std::vector<std::string> names)
        : mRecord(std::move(record)), mNames(std::move(names))
    {}

    EffectHandle GetParameterByName(const char* name) override
    {
        mRecord->parameterLookups.push_back(name);
        auto it = std::find(mNames.begin(), mNames.end(), name);
        // The handle is the address of the std::string itself, which Set casts back to read the
        // name, so it must not be used after this effect is gone.
        return it == mNames.end() ? nullptr : &*it;
    }
    GpuResult SetInt(EffectHandle p, int32_t value) override
    {
        // Integers are recorded as floats, exact up to 2^24: 16777217 would be stored as 16777216.
        float f = static_cast<float>(value);
        return Set(p, &f, 1);
    }
    GpuResult SetFloatArray(EffectHandle p, const float* values, uint32_t count) override
    {
        return Set(p, values, count);
    }
    GpuResult SetMatrix(EffectHandle p, const Matrix& value) override { return Set(p, value.data(), 16); }
    GpuResult SetMatrixArray(EffectHandle p, const Matrix* values, uint32_t count) override
    {
        // A null array is passed on as null instead of being dereferenced; Set then accepts it
        // only with a count of 0.
        return Set(p, values ? values->data() : nullptr, count * 16);
    }
    GpuResult Begin(uint32_t* passes) override
    {
        ++mRecord->begins;
        if (passes)
            *passes = 1;
        return GpuResult::kOk;
    }
    GpuResult BeginPass(uint32_t pass) override { return pass == 0 ? GpuResult::kOk : GpuResult::kInvalidCall; }
    GpuResult EndPass() override { return GpuResult::kOk; }
    GpuResult End() override
    {
        ++mRecord->ends;
        return GpuResult::kOk;
    }
    void OnLostDevice() override { ++mRecord->lost; }
    void OnResetDevice() override { ++mRecord->reset; }

private:
    GpuResult Set(EffectHandle p, const float* values, uint32_t count)
    {
        // A null handle, as an unknown name gives, is refused. Null values are fine when count is
        // 0 and record an empty list.
        if (!p || (!values && count))
            return GpuResult::kInvalidCall;
        const std::string& name = *static_cast<const std::string*>(p);
        mRecord->values[name].assign(values, values + count);
        return GpuResult::kOk;
    }

    std::shared_ptr<FakeEffectCompiler::Record> mRecord;
    std::vector<std::string> mNames; // stable: handles point at them
};

// Identifiers of a text (letters, digits, underscores).
void CollectNames(std::string_view text, std::vector<std::string>* names)
{
    size_t i = 0;
    while (i < text.size()) {
        auto word = [&](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
        if (!word(text[i])) {
            ++i;
            continue;
        }
        size_t start = i;
        while (i < text.size() && word(text[i]))
            ++i;
        std::string name(text.substr(start, i - start));
        // Names are kept once, in order of first appearance; "float a; float b" gives float, a, b,
        // so keywords count as parameters too.
        if (std::find(names->begin(), names->end(), name) == names->end())
            names->push_back(name);
    }
}

} // namespace

std::unique_ptr<EffectCompiler> CreateEffectCompiler()
{
    return std::make_unique<UnavailableCompiler>();
}

std::unique_ptr<Effect> FakeEffectCompiler::Compile(GpuDevice*, const void* source, size_t size, EffectInclude* include,
                                                    std::string* errors)
{
    // A null source is read as empty text whatever its size, and compiles to an effect without
    // parameters.
    std::string_view text(static_cast<const char*>(source), source ? size : 0);
    std::vector<std::string> names;
    size_t line_start = 0;
    while (line_start < text.size()) {
        size_t end = text.find('\n', line_start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(line_start, end - line_start);
        line_start = end + 1;
        // Directives are recognised only at the very start of a line; an indented one is scanned
        // for names like ordinary text.
        if (line.starts_with("#error")) {
            if (errors)
                *errors = std::string(line);
            return nullptr;
        }
        if (line.starts_with("#include")) {
            size_t open = line.find('"'), close = line.rfind('"');
            // Skips lines without two quotes. For #include "a.fx", open is 9 and close is 14,
            // which leaves a name of 4 characters.
            if (open == std::string_view::npos || close <= open)
                continue;
            std::string name(line.substr(open + 1, close - open - 1));
            // Recorded before Open, so an include that fails is listed here but has no entry in
            // includeSizes.
            mRecord->includes.push_back(name);
            std::string_view included;
            if (!include || !include->Open(name, &included)) {
                if (errors)
                    *errors = "cannot open include \"" + name + "\"";
                return nullptr;
            }
            mRecord->includeSizes.push_back(included.size());
            // The names are copied out before Close ends the text's validity. Directives inside
            // the included text are not followed.
            CollectNames(included, &names);
            include->Close(included);
            continue;
        }
        CollectNames(line, &names);
    }
    return std::make_unique<FakeEffect>(mRecord, std::move(names));
}

} // namespace platform
