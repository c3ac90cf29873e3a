/*
 * Loads a movie into a single stream that has one of two owners: the sound source slot when it has
 * sound, mSilentStream when it has none. mStream is a plain pointer to it in both cases, and is
 * what GetStream and GetVideoSource return. Problems with the file go to the log and do not make
 * Load fail.
 */
#include "video/source/movie_resource.h"

#include "basic/source/win32/log.h"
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
    mSilentStream.reset();
    mStream = nullptr;
}

bool cOgvResource::Load()
{
    // Both owners are emptied, since an earlier load may have filled either one.
    SetSource(nullptr);
    mSilentStream.reset();
    cDataWindow window;
    OpenDataWindow(window); // without bytes the window stays empty
    auto stream = std::make_unique<cMovieSoundStream>(window);
    // Taken before ownership moves on below; moving a unique_ptr leaves the object at the same
    // address.
    mStream = stream.get();
    // It plays what decodes; the log says which file lacks the rest, once
    // for all the movie's readers.
    const std::string source = GetFileOrName();
    if (const std::string& problem = stream->GetPictureProblem(); !problem.empty())
        CF_LOG_ERROR("Movie %s shows no picture: %s\n", source.c_str(), problem.c_str());
    else if (stream->GetVideoWidth() == 0 || stream->GetVideoHeight() == 0)
        CF_LOG_ERROR("Movie %s has no Theora picture that can be decoded%s: none is shown\n", source.c_str(),
                     window.GetSize() == 0 ? " (the file is empty)" : "");
    if (const std::string damage = stream->GetDamage(); !damage.empty())
        CF_LOG_ERROR("Movie %s is damaged: %s\n", source.c_str(), damage.c_str());
    if (stream->HasSound())
        SetSource(std::move(stream));
    else
        mSilentStream = std::move(stream);
    return true;
}

bool cOgvResource::Unload()
{
    // Cleared along with the owners, so GetStream returns null while unloaded.
    mStream = nullptr;
    mSilentStream.reset();
    return cSndResource::Unload();
}

cVideoSource* cOgvResource::GetVideoSource()
{
    return mStream;
}

std::unique_ptr<cResource> CreateOgvResource(cNameId name, std::unique_ptr<cDataAccessor> accessor)
{
    return std::make_unique<cOgvResource>(name, std::move(accessor));
}
