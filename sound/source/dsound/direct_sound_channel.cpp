#include "sound/source/dsound/direct_sound_channel.h"

#include <algorithm>
#include <cstring>

#include "platform/audio/audio_volume.h"
#include "sound/source/dsound/direct_sound8.h"

int32_t VolumeToAttenuation(float volume)
{
    const float v = std::clamp(volume, 0.0f, 1.0f);
    const auto hundredths = static_cast<int32_t>((1.0f - v) * -4500.0f);
    return hundredths < -4300 ? platform::kVolumeSilent : hundredths;
}

std::unique_ptr<cDirectSoundChannel> cDirectSoundChannel::Create(cDirectSound8* device, cSndGroup* group,
                                                                 const cSndResourceHandle& resource)
{
    const cSndResource* sound = resource.Get();
    cSndSource* source = sound ? sound->GetSource() : nullptr;
    if (!device || !source)
        return nullptr;
    std::unique_ptr<platform::AudioBuffer> buffer = device->CreateBuffer(*source);
    if (!buffer)
        return nullptr;
    return std::unique_ptr<cDirectSoundChannel>(new cDirectSoundChannel(device, group, resource, std::move(buffer)));
}

cDirectSoundChannel::cDirectSoundChannel(cDirectSound8* device, cSndGroup* group, const cSndResourceHandle& resource,
                                         std::unique_ptr<platform::AudioBuffer> buffer)
    : cSndChannel(group, resource), m_device(device), m_buffer(std::move(buffer)),
      m_bufferBytes(m_buffer->Capacity())
{
}

cDirectSoundChannel::~cDirectSoundChannel()
{
    // The buffer leaves the mixer first; the cursor's decoder and the
    // resource reference go with the members.
    m_buffer.reset();
}

void cDirectSoundChannel::ApplyVolume(float volume)
{
    m_appliedVolume = std::clamp(volume, 0.0f, 1.0f);
    m_buffer->SetVolume(VolumeToAttenuation(m_appliedVolume));
}

bool cDirectSoundChannel::IsPlaying()
{
    return (m_state == kPlaying || m_savedState == kPlaying) && m_buffer->IsPlaying();
}

void cDirectSoundChannel::Play()
{
    if (m_state == kPaused && (m_savedState == kFadingIn || m_savedState == kPlaying)) {
        Resume();
        return;
    }
    cSoundDeviceLock lock(m_device);
    cSndChannel::Rewind();
    m_buffer->Stop();
    m_buffer->SetPosition(0);
    m_queuedBytes = 0;
    m_lastPosition = 0;
    RefillWhenActive();
    if (m_cursor.loop) {
        ApplyVolume(0.0f);
        m_fadeTimer = kFadeInTime;
        m_state = kFadingIn;
    } else {
        ApplyVolume(m_volume);
        m_state = kPlaying;
    }
    // A sound that fitted the buffer whole plays once; all else is a ring.
    m_buffer->Play(!(m_cursor.end && !m_cursor.loop));
}

void cDirectSoundChannel::Stop()
{
    m_state = kStopped;
    m_savedState = kStopped;
    m_cursor.end = true;
    m_buffer->Stop();
}

void cDirectSoundChannel::Pause()
{
    if (m_state == kPaused)
        return;
    m_savedState = m_state;
    m_state = kPaused;
    m_buffer->Stop();
}

void cDirectSoundChannel::Resume()
{
    if (m_state != kPaused)
        return;
    ApplyVolume(m_appliedVolume);
    m_state = m_savedState;
    m_savedState = kNew;
    // Only a channel that was sounding starts again: one paused before it
    // was played, or after it stopped, stays silent.
    if (m_state == kFadingIn || m_state == kPlaying || m_state == kFadingOut)
        m_buffer->Play(true);
}

void cDirectSoundChannel::Rewind()
{
    cSndChannel::Rewind();
    m_buffer->Stop();
    m_queuedBytes = 0;
    m_lastPosition = 0;
}

uint32_t cDirectSoundChannel::ReadInto(uint8_t* piece, uint32_t bytes)
{
    cSndSource* source = GetSource();
    if (!source || !piece || bytes == 0)
        return 0;
    return std::min(source->Read(m_cursor, piece, bytes), bytes);
}

void cDirectSoundChannel::FillSilence(uint32_t offset, uint32_t bytes)
{
    platform::AudioLockedRegion region;
    if (!m_buffer->Lock(offset, bytes, &region))
        return;
    // 8-bit PCM is unsigned: its silence is 0x80.
    const uint8_t zero = m_buffer->Format().bitsPerSample == 8 ? 0x80 : 0;
    if (region.first)
        std::memset(region.first, zero, region.firstBytes);
    if (region.second)
        std::memset(region.second, zero, region.secondBytes);
    m_buffer->Unlock(region, region.firstBytes, region.secondBytes);
}

void cDirectSoundChannel::Refill()
{
    const uint32_t position = m_buffer->GetPosition();
    uint32_t gap;
    if (m_queuedBytes == 0) {
        gap = m_bufferBytes;
        m_cursor.playedBytes = 0;
    } else {
        gap = position >= m_lastPosition ? position - m_lastPosition : m_bufferBytes - m_lastPosition + position;
        m_cursor.playedBytes += gap;
    }
    m_queuedBytes -= std::min(gap, m_queuedBytes);

    uint32_t readFirst = 0;
    if (gap != 0 && !m_cursor.end) {
        platform::AudioLockedRegion region;
        if (m_buffer->Lock(m_lastPosition, gap, &region)) {
            readFirst = ReadInto(region.first, region.firstBytes);
            m_queuedBytes += readFirst;
            gap -= readFirst;
            uint32_t readSecond = 0;
            if (!m_cursor.end && region.second) {
                readSecond = ReadInto(region.second, region.secondBytes);
                m_queuedBytes += readSecond;
                gap -= readSecond;
            }
            m_buffer->Unlock(region, readFirst, readSecond);
        }
    }
    if (m_cursor.end && readFirst == 0 && m_queuedBytes == 0)
        Stop();  // the last data has played out
    if (gap != 0) {
        // The unfilled rest ends at the play position.
        const uint32_t start = static_cast<uint32_t>((uint64_t(position) + m_bufferBytes - gap % m_bufferBytes) % m_bufferBytes);
        FillSilence(start, gap);
    }
    m_lastPosition = position;
}
