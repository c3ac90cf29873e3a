#pragma once
// An effect compiler for tests: follows the `#include "name"` lines of the
// source through the include handler, and records the include requests and
// the parameter names asked for. A parameter exists when its name occurs
// in the source or in an included text.

#include <memory>
#include <string>
#include <vector>

#include "graphics/source/directx/effect_backend.h"

class FakeEffectBackend final : public cEffectBackend {
public:
    struct Include {
        std::string name;
        std::string text;
        bool opened;
    };

    FakeEffectBackend() { SetEffectBackend(this); }
    ~FakeEffectBackend() override { SetEffectBackend(nullptr); }

    std::unique_ptr<cEffect> CreateEffect(const char* source, uint32_t size, cEffectInclude* include,
                                          std::string* errors) override
    {
        std::string all(source ? source : "", size);
        const std::string directive = "#include \"";
        for (size_t at = all.find(directive); at != std::string::npos; at = all.find(directive, at + 1)) {
            const size_t start = at + directive.size();
            const size_t end = all.find('"', start);
            if (end == std::string::npos)
                break;
            Include record{all.substr(start, end - start), {}, false};
            const char* data = nullptr;
            uint32_t length = 0;
            if (include && include->Open(record.name, &data, &length)) {
                record.opened = true;
                record.text.assign(data ? data : "", length);
                include->Close(data);
            }
            includes.push_back(record);
            all += record.text;
        }
        if (errors)
            *errors = errorText;
        if (fail)
            return nullptr;
        return std::make_unique<Effect>(*this, all);
    }

    std::vector<Include> includes;
    std::vector<std::string> parameterNames;
    std::string errorText;  // handed back with every compilation
    bool fail = false;
    int lostCount = 0;
    int resetCount = 0;

private:
    class Effect final : public cEffect {
    public:
        Effect(FakeEffectBackend& owner, std::string text) : m_owner(owner), m_text(std::move(text)) {}
        Handle GetParameterByName(Handle, const char* name) override
        {
            m_owner.parameterNames.push_back(name);
            const size_t at = m_text.find(name);
            return at == std::string::npos ? nullptr : m_text.data() + at;
        }
        void OnLostDevice() override { ++m_owner.lostCount; }
        void OnResetDevice() override { ++m_owner.resetCount; }

    private:
        FakeEffectBackend& m_owner;
        std::string m_text;
    };
};
