#include "sound/source/dsound/snd_channel.h"

#include <algorithm>

cSndChannel::cSndChannel(cSndGroup* group, const cSndResourceHandle& resource)
    : m_resource(resource), m_group(group)
{
}

cSndChannel::~cSndChannel() = default;

cSndSource* cSndChannel::GetSource() const
{
    const cSndResource* sound = m_resource.Get();
    return sound ? sound->GetSource() : nullptr;
}

void cSndChannel::Rewind()
{
    if (cSndSource* source = GetSource())
        source->Rewind(m_cursor);
}

void cSndChannel::SetVolume(float volume)
{
    if (volume == m_volume)
        return;
    m_volume = volume;
    ApplyVolume(volume);
}

void cSndChannel::FadeOut()
{
    m_state = kFadingOut;
    m_fadeTimer = m_fadeTime;
}

void cSndChannel::Tick(float seconds)
{
    m_fadeTimer -= std::clamp(seconds, 0.0f, kMaxTick);
    switch (m_state) {
    case kFadingIn:
        if (m_fadeTimer > 0) {
            ApplyVolume(m_volume * (1.0f - m_fadeTimer / m_fadeTime));
        } else {
            ApplyVolume(m_volume);
            m_state = kPlaying;
        }
        break;
    case kPlaying:
        if (!IsPlaying())
            Stop();
        break;
    case kFadingOut:
        if (m_fadeTimer > 0) {
            ApplyVolume(m_fadeTimer * m_volume / m_fadeTime);
        } else {
            ApplyVolume(0.0f);
            Stop();
        }
        break;
    default:
        break;
    }
}

void cSndChannel::Suspend(bool resume)
{
    if (resume) {
        if ((m_state == kSuspendedFadingIn || m_state == kSuspendedPlaying) && m_cursor.loop) {
            // Resume restarts the output and returns to the saved state.
            m_savedState = m_state == kSuspendedFadingIn ? kFadingIn : kPlaying;
            m_state = kPaused;
            Resume();
        }
        return;
    }
    if (m_state == kSuspendedFadingIn || m_state == kSuspendedPlaying)
        return;
    if (m_cursor.loop && (m_state == kFadingIn || m_state == kPlaying)) {
        const int suspended = m_state == kFadingIn ? kSuspendedFadingIn : kSuspendedPlaying;
        Pause();
        m_state = suspended;
        m_savedState = kNew;
        return;
    }
    Stop();
}

void cSndChannel::RefillWhenActive()
{
    if (m_state >= kNew && m_state <= kFadingOut)
        Refill();
}

uint16_t cSndChannel::GetBitsPerSample() const
{
    cSndSource* source = GetSource();
    return source ? source->GetFormat().header.bitsPerSample : 0;
}
