/*
 * Builds a script state from the resource's bytes on load and destroys it on unload.
 */
#include "script/source/script_resource.h"

#include "basic/source/win32/memory_stream.h"
#include "resource_man/source/data_accessor.h"
#include "script/source/script_state.h"

const cNameId& GetScriptsTypeKey()
{
    return InternedTypeKey<"scripts">();
}

cScriptResource::~cScriptResource() = default;

bool cScriptResource::Load()
{
    cMemoryStream bytes;
    if (!GetAccessor() || !GetAccessor()->CopyTo(bytes))
        return false;
    // On a repeated load the new state is fully constructed before the old one is destroyed.
    mState = std::make_unique<cScriptState>(GetName(), bytes, GetFileOr(GetName().GetString() + ".lua"));
    return true;
}

bool cScriptResource::Unload()
{
    mState.reset();
    return true;
}
