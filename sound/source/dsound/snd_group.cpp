/*
 * Keeps an owned list of channels in start order and drives them from two sides: callers start,
 * stop and fade sounds, while Refill feeds the same channels with data. Play goes through
 * CreateChannel, which gets a channel from the device and appends it; Update later ticks the
 * channels and drops finished ones. The device lock guards the list and is recursive, so a method
 * that holds it may call another that takes it again.
 */
#include "sound/source/dsound/snd_group.h"

#include "sound/source/dsound/snd.h"
#include "sound/source/dsound/snd_channel.h"
#include "sound/source/dsound/sound_device.h"

cSndGroup::cSndGroup(cSnd* owner, bool exclusive) : mOwner(owner), mExclusive(exclusive) {}

// Defined here, where the channel type is complete: the header only forward-declares it, and the
// list's unique_ptr must be able to delete it.
cSndGroup::~cSndGroup() = default;

cSoundDevice* cSndGroup::GetDevice() const
{
    return mOwner ? mOwner->GetDevice() : nullptr;
}

void cSndGroup::Play(const cSndResourceHandle& resource, bool loop)
{
    if (!resource)
        return;
    cSoundDeviceLock lock(GetDevice());
    // Only the newest channel counts: asking for piece A while A fades out behind B starts a
    // second A channel.
    if (mExclusive && !mChannels.empty()) {
        const cSndChannel& last = *mChannels.back();
        const int state = last.GetState();
        if (last.GetResource().Get() == resource.Get() &&
            (state == cSndChannel::kFadingIn || state == cSndChannel::kPlaying))
            return;
    }
    cSndChannel* channel = CreateChannel(resource);
    if (!channel)
        return;
    channel->SetLoop(loop || mExclusive);
    channel->Play();
    // The lock is still held, so no refill pass can come between the start and this pause.
    if (mOwner && !mOwner->IsActive())
        channel->Pause();
}

cSndChannel* cSndGroup::CreateChannel(const cSndResourceHandle& resource)
{
    if (!resource || !resource->GetSource())
        return nullptr;
    cSoundDevice* device = GetDevice();
    if (!device || !device->IsReady())
        return nullptr;
    cSoundDeviceLock lock(device);
    std::unique_ptr<cSndChannel> created = device->CreateChannel(this, resource);
    if (!created)
        return nullptr;
    // Done only once the new channel exists, so a failed creation leaves the old piece playing.
    // Earlier channels were told to fade when their successors came.
    if (mExclusive && !mChannels.empty())
        mChannels.back()->FadeOut();
    cSndChannel* channel = created.get();
    mChannels.push_back(std::move(created));
    // Suspend is passed the active flag itself, not its inverse, here as in SetActive.
    channel->Suspend(mActive);
    channel->SetVolume(mVolume);
    if (mExclusive)
        channel->SetLoop(true);
    return channel;
}

template <class F>
void cSndGroup::ForEachOf(const cSndResourceHandle& resource, F&& action)
{
    cSoundDeviceLock lock(GetDevice());
    for (auto& channel : mChannels)
        if (channel->GetResource().Get() == resource.Get())
            action(*channel);
}

bool cSndGroup::IsPlaying(const cSndResourceHandle& resource)
{
    if (!resource)
        return false;
    bool found = false;
    ForEachOf(resource, [&](cSndChannel&) { found = true; });
    return found;
}

void cSndGroup::Stop(const cSndResourceHandle& resource)
{
    if (resource)
        ForEachOf(resource, [](cSndChannel& channel) { channel.Stop(); });
}

void cSndGroup::FadeOut(const cSndResourceHandle& resource)
{
    if (resource)
        ForEachOf(resource, [](cSndChannel& channel) { channel.FadeOut(); });
}

void cSndGroup::StopAll()
{
    cSoundDeviceLock lock(GetDevice());
    for (auto& channel : mChannels) {
        if (mExclusive)
            channel->FadeOut();
        else
            channel->Stop();
    }
}

void cSndGroup::SetVolume(float volume)
{
    cSoundDeviceLock lock(GetDevice());
    mVolume = volume;
    for (auto& channel : mChannels)
        channel->SetVolume(volume);
}

void cSndGroup::SetActive(bool active)
{
    cSoundDeviceLock lock(GetDevice());
    if (active == mActive)
        return;
    mActive = active;
    for (auto& channel : mChannels)
        channel->Suspend(active);
}

void cSndGroup::OnActivate(bool active)
{
    if (active)
        ResumeAll();
    else
        PauseAll();
}

void cSndGroup::PauseAll()
{
    cSoundDeviceLock lock(GetDevice());
    for (auto& channel : mChannels)
        channel->Pause();
}

void cSndGroup::ResumeAll()
{
    cSoundDeviceLock lock(GetDevice());
    for (auto& channel : mChannels)
        channel->Resume();
}

void cSndGroup::Update(float seconds)
{
    // Ticks stop channels, so they too wait for a refill pass to finish.
    cSoundDeviceLock lock(GetDevice());
    if (!mActive)
        return;
    for (auto& channel : mChannels)
        channel->Tick(seconds);
    // A cursor at its end is not enough: the output may still be playing the last data, so the
    // channel stays until it is neither playing nor held.
    mChannels.remove_if([](const std::unique_ptr<cSndChannel>& channel) {
        return channel->IsReleased() || (channel->GetCursor().end && !channel->IsPlaying() && !channel->IsHeld());
    });
}

void cSndGroup::Refill()
{
    if (!mActive)
        return;
    for (auto& channel : mChannels)
        channel->RefillWhenActive();
}

void cSndGroup::RemoveAll()
{
    cSoundDeviceLock lock(GetDevice());
    for (auto& channel : mChannels)
        channel->Stop();
    mChannels.clear();
}

// The pointers outlast the lock but not the channels: a later Update or RemoveAll may delete them.
std::vector<cSndChannel*> cSndGroup::GetChannels()
{
    cSoundDeviceLock lock(GetDevice());
    std::vector<cSndChannel*> out;
    for (auto& channel : mChannels)
        out.push_back(channel.get());
    return out;
}
