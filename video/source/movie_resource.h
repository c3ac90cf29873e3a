#pragma once
// Movies as resources (type "ogv", files "ogv"). A movie is a sound
// resource too: when it has sound, channels of the effects group play it.

#include <memory>

#include "resource_man/source/resource_kind.h"
#include "sound/source/dsound/snd_resource.h"

class cMovieSoundStream;
class cVideoSource;

const cNameId& GetOgvTypeKey();

class cMovieResource : public cSndResource {
public:
    using cSndResource::cSndResource;
    ~cMovieResource() override;

    // Live movies by name, whatever their kind.
    static cResourceRegistry& GetRegistry() { return cResourceKind<cMovieResource>::GetRegistry(); }

    // Null while unloaded.
    virtual cMovieSoundStream* GetStream() = 0;
    virtual cVideoSource* GetVideoSource() = 0;

private:
    cResourceKind<cMovieResource> mKind{this};
};

class cOgvResource final : public cMovieResource {
public:
    using cMovieResource::cMovieResource;
    ~cOgvResource() override;

    static cNameId GetType() { return GetOgvTypeKey(); }
    cNameId GetTypeKey() const override { return GetOgvTypeKey(); }

    // Always succeeds: a movie without usable streams has no sound and no
    // picture.
    bool Load() override;
    bool Unload() override;

    cMovieSoundStream* GetStream() override { return mStream; }
    cVideoSource* GetVideoSource() override;

private:
    // Holds the stream when it has no sound (the sound slot holds it else).
    std::unique_ptr<cMovieSoundStream> mSilentStream;
    cMovieSoundStream* mStream = nullptr;
};

using cMovieResourceHandle = cResourceHandle<cMovieResource>;

std::unique_ptr<cResource> CreateOgvResource(cNameId name, std::unique_ptr<cDataAccessor> accessor);
