#pragma once
// Sounds as resources (type "sound", files "wav" and "ogg"): the PCM source
// exists while the resource is loaded.

#include <memory>

#include "resource_man/source/resource_kind.h"
#include "resource_man/source/resource_handle.h"
#include "sound/source/dsound/snd_source.h"

class cDataWindow;

const cNameId& GetSoundTypeKey();
// The "sound" kind with its "wav" and "ogg" extensions.
void RegisterSoundKind();

class cSndResource : public cResource {
public:
    using cResource::cResource;
    ~cSndResource() override;

    static cResourceRegistry& GetRegistry() { return cResourceKind<cSndResource>::GetRegistry(); }

    // Makes the source through the sound service's decoders over the whole
    // stream; false without bytes or when no decoder accepts them.
    bool Load() override;
    bool Unload() override;
    cNameId GetTypeKey() const override { return GetSoundTypeKey(); }

    // Null while unloaded.
    cSndSource* GetSource() const { return mSource.get(); }

protected:
    // A window over the whole of the accessor's stream, with its lock;
    // false when there is no accessor or no stream.
    bool OpenDataWindow(cDataWindow& window);
    // For kinds that make their source themselves (movies with sound).
    void SetSource(std::unique_ptr<cSndSource> source) { mSource = std::move(source); }

private:
    std::unique_ptr<cSndSource> mSource;
    cResourceKind<cSndResource> mKind{this};
};

using cSndResourceHandle = cResourceHandle<cSndResource>;
