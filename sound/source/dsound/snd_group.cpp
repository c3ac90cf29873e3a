#include "sound/source/dsound/snd_group.h"

#include "sound/source/dsound/snd.h"
#include "sound/source/dsound/snd_channel.h"
#include "sound/source/dsound/sound_device.h"

cSndGroup::cSndGroup(cSnd* owner, bool exclusive) : m_owner(owner), m_exclusive(exclusive)
{
}

cSndGroup::~cSndGroup() = default;

cSoundDevice* cSndGroup::GetDevice() const
{
    return m_owner ? m_owner->GetDevice() : nullptr;
}

void cSndGroup::Play(const cSndResourceHandle& resource, bool loop)
{
    if (!resource)
        return;
    cSoundDeviceLock lock(GetDevice());
    if (m_exclusive && !m_channels.empty()) {
        const cSndChannel& last = *m_channels.back();
        const int state = last.GetState();
        if (last.GetResource().Get() == resource.Get() &&
            (state == cSndChannel::kFadingIn || state == cSndChannel::kPlaying))
            return;
    }
    cSndChannel* channel = CreateChannel(resource);
    if (!channel)
        return;
    channel->SetLoop(loop || m_exclusive);
    channel->Play();
    if (m_owner && !m_owner->IsActive())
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
    if (m_exclusive && !m_channels.empty())
        m_channels.back()->FadeOut();
    cSndChannel* channel = created.get();
    m_channels.push_back(std::move(created));
    channel->Suspend(m_active);
    channel->SetVolume(m_volume);
    if (m_exclusive)
        channel->SetLoop(true);
    return channel;
}

template <class F>
void cSndGroup::ForEachOf(const cSndResourceHandle& resource, F&& action)
{
    cSoundDeviceLock lock(GetDevice());
    for (auto& channel : m_channels)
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
    for (auto& channel : m_channels) {
        if (m_exclusive)
            channel->FadeOut();
        else
            channel->Stop();
    }
}

void cSndGroup::SetVolume(float volume)
{
    cSoundDeviceLock lock(GetDevice());
    m_volume = volume;
    for (auto& channel : m_channels)
        channel->SetVolume(volume);
}

void cSndGroup::SetActive(bool active)
{
    cSoundDeviceLock lock(GetDevice());
    if (active == m_active)
        return;
    m_active = active;
    for (auto& channel : m_channels)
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
    for (auto& channel : m_channels)
        channel->Pause();
}

void cSndGroup::ResumeAll()
{
    cSoundDeviceLock lock(GetDevice());
    for (auto& channel : m_channels)
        channel->Resume();
}

void cSndGroup::Update(float seconds)
{
    // Ticks stop channels, so they too wait for a refill pass to finish.
    cSoundDeviceLock lock(GetDevice());
    if (!m_active)
        return;
    for (auto& channel : m_channels)
        channel->Tick(seconds);
    m_channels.remove_if([](const std::unique_ptr<cSndChannel>& channel) {
        return channel->IsReleased() ||
               (channel->GetCursor().end && !channel->IsPlaying() && !channel->IsHeld());
    });
}

void cSndGroup::Refill()
{
    if (!m_active)
        return;
    for (auto& channel : m_channels)
        channel->RefillWhenActive();
}

void cSndGroup::RemoveAll()
{
    cSoundDeviceLock lock(GetDevice());
    for (auto& channel : m_channels)
        channel->Stop();
    m_channels.clear();
}

std::vector<cSndChannel*> cSndGroup::GetChannels()
{
    cSoundDeviceLock lock(GetDevice());
    std::vector<cSndChannel*> out;
    for (auto& channel : m_channels)
        out.push_back(channel.get());
    return out;
}
