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

bool cShaderInclude::Open(const std::string& fileName, const char** data, uint32_t* size)
{
    m_stream.Resize(0);
    ReadShaderSource(cNameId(fileName), m_stream);
    *data = m_stream.GetData();
    *size = m_stream.GetSize();
    return true;
}

void cShaderInclude::Close(const char*)
{
    m_stream.Resize(0);
}
