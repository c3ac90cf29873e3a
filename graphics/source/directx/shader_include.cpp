/*
 * Supplies the text of effect includes from the shader resources: Open reads the named resource
 * into the handler's own stream and Close empties it again. The text handed out is a view into
 * that stream, not a copy.
 */
#include "graphics/source/directx/shader_include.h"

#include "graphics/source/directx/shader_resource.h"
#include "resource_man/source/data_accessor.h"
#include "resource_man/source/resource_manager.h"

bool ReadShaderSource(cNameId name, cMemoryStream& stream)
{
    if (!cResourceManager::IsAlive())
        return false;
    cScopedLock lock(cResourceManager::GetLockIfAlive());
    cResource* shader = cShaderResource::GetRegistry().Find(name);
    if (!shader)
        return false;
    stream.Resize(0);
    if (cDataAccessor* accessor = shader->GetAccessor())
        accessor->CopyTo(stream);
    return stream.GetSize() != 0;
}

bool cShaderInclude::Open(std::string_view fileName, std::string_view* text)
{
    mStream.Resize(0);
    // The result can be ignored, because a failed read leaves the stream empty and the view below
    // is then empty too.
    ReadShaderSource(cNameId(fileName), mStream);
    *text = mStream.GetSize() ? std::string_view(mStream.GetData(), mStream.GetSize()) : std::string_view();
    return true;
}

void cShaderInclude::Close(std::string_view)
{
    mStream.Resize(0);
}
