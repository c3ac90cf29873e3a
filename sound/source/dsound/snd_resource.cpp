/*
 * Ties sound files to the resource manager and the decoders. Registration maps the extensions to
 * the kind, Load opens a window over the accessor's stream and has the sound service build a
 * source from it, and Unload drops that source and then closes the stream.
 */
#include "sound/source/dsound/snd_resource.h"

#include <algorithm>
#include <cstdint>

#include "basic/source/win32/data_stream.h"
#include "basic/source/win32/log.h"
#include "resource_man/source/data_accessor.h"
#include "resource_man/source/resource_manager.h"
#include "sound/source/dsound/data_window.h"
#include "sound/source/dsound/snd.h"

const cNameId& GetSoundTypeKey()
{
    return InternedTypeKey<"sound">();
}

void RegisterSoundKind()
{
    // Without a manager nothing is registered.
    cResourceManager* manager = cResourceManager::Acquire();
    if (!manager)
        return;
    manager->RegisterCreator(GetSoundTypeKey(), &CreateResource<cSndResource>);
    manager->RegisterExtension("wav", GetSoundTypeKey());
    manager->RegisterExtension("ogg", GetSoundTypeKey());
}

cSndResource::~cSndResource()
{
    mSource.reset(); // before the stream it reads
    if (GetAccessor())
        GetAccessor()->CloseStream();
}

bool cSndResource::OpenDataWindow(cDataWindow& window)
{
    cDataAccessor* accessor = GetAccessor();
    cDataStream* stream = accessor ? accessor->GetStream() : nullptr;
    if (!stream)
        return false; // a described sound has no bytes
    cCriticalSection* lock = accessor->GetLock();
    uint64_t size = 0;
    {
        cScopedLock guard(lock);
        size = stream->Size();
    }
    // The window's size is 32-bit, so it is capped: a stream of 3,000,000,000 bytes is seen as its
    // first 2,147,483,647.
    window = cDataWindow(stream, lock, 0, static_cast<int32_t>(std::min<uint64_t>(size, INT32_MAX)));
    return true;
}

bool cSndResource::Load()
{
    cDataWindow window;
    if (!OpenDataWindow(window))
        return false;
    mSource = cSnd::GetInstance()->CreateSource(window);
    // The game goes on without it, or with what is there; the log says
    // which file it was.
    const std::string label = GetFileOrName();
    // From here on only a missing source fails the load; damage is logged and the sound still
    // counts as loaded.
    if (!mSource)
        CF_LOG_ERROR("Sound %s cannot be decoded as WAV or Ogg Vorbis: it stays silent\n", label.c_str());
    else if (const std::string damage = mSource->GetDamage(); !damage.empty())
        CF_LOG_ERROR("Sound %s is damaged: %s\n", label.c_str(), damage.c_str());
    return mSource != nullptr;
}

bool cSndResource::Unload()
{
    // The source may read through the stream, so it goes first.
    mSource.reset();
    if (GetAccessor())
        GetAccessor()->CloseStream();
    return true;
}
