#include "script/source/script_resource.h"

#include "basic/source/win32/memory_stream.h"
#include "resource_man/source/data_accessor.h"
#include "script/source/script_state.h"

const cNameId& GetScriptsTypeKey()
{
    static const cNameId key("scripts");
    return key;
}

cScriptResource::cScriptResource(cNameId name, std::unique_ptr<cDataAccessor> accessor)
    : cResource(name, std::move(accessor))
{
    GetRegistry().Register(this);
}

cScriptResource::~cScriptResource()
{
    GetRegistry().Unregister(this);
}

cResourceRegistry& cScriptResource::GetRegistry()
{
    static cResourceRegistry* registry = new cResourceRegistry;
    return *registry;
}

bool cScriptResource::Load()
{
    cMemoryStream bytes;
    if (!GetAccessor() || !GetAccessor()->CopyTo(bytes))
        return false;
    mState = std::make_unique<cScriptState>(GetName(), bytes);
    return true;
}

bool cScriptResource::Unload()
{
    mState.reset();
    return true;
}
