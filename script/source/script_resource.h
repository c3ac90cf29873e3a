#pragma once

#include "resource_man/source/resource_kind.h"

#include <memory>

class cScriptState;

const cNameId& GetScriptsTypeKey();

// A Lua script ("lua" files). Taking the first reference makes its script
// state, which runs the text once; the last release closes the state.
class cScriptResource final : public cResource {
public:
    using cResource::cResource;
    ~cScriptResource() override;

    static cResourceRegistry& GetRegistry() { return cResourceKind<cScriptResource>::GetRegistry(); }

    // True whenever there were bytes, whether or not the script compiled.
    bool Load() override;
    bool Unload() override;
    cNameId GetTypeKey() const override { return GetScriptsTypeKey(); }

    // Null while unloaded.
    cScriptState* GetState() const { return mState.get(); }

private:
    std::unique_ptr<cScriptState> mState;
    cResourceKind<cScriptResource> mKind{this};
};
