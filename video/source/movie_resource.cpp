#include "video/source/movie_resource.h"

#include "resource_man/source/data_accessor.h"
#include "sound/source/dsound/data_window.h"
#include "video/source/movie_sound_stream.h"

const cNameId& GetOgvTypeKey()
{
    return InternedTypeKey<"ogv">();
}

cMovieResource::~cMovieResource() = default;

cOgvResource::~cOgvResource()
{
    // The stream goes before the data it reads.
    SetSource(nullptr);
    m_silentStream.reset();
    m_stream = nullptr;
}

bool cOgvResource::Load()
{
    SetSource(nullptr);
    m_silentStream.reset();
    cDataWindow window;
    OpenDataWindow(window);  // without bytes the window stays empty
    auto stream = std::make_unique<cMovieSoundStream>(window);
    m_stream = stream.get();
    if (stream->HasSound())
        SetSource(std::move(stream));
    else
        m_silentStream = std::move(stream);
    return true;
}

bool cOgvResource::Unload()
{
    m_stream = nullptr;
    m_silentStream.reset();
    return cSndResource::Unload();
}

cVideoSource* cOgvResource::GetVideoSource() { return m_stream; }

std::unique_ptr<cResource> CreateOgvResource(cNameId name, std::unique_ptr<cDataAccessor> accessor)
{
    return std::make_unique<cOgvResource>(name, std::move(accessor));
}
