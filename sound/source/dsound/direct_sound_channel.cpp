/*
 * Streams one sound from its source into an output buffer, keeping the buffer, the cursor and the
 * channel state in step. Create makes the buffer, Play rewinds and fills it, and later Refill
 * calls replace what has played since the last one. Two fields carry the streaming between calls:
 * mQueuedBytes, the data still to be heard, and mLastPosition, where the next write begins. Once
 * the source has ended and nothing is queued, Refill stops the channel itself.
 */
#include "sound/source/dsound/direct_sound_channel.h"

#include <algorithm>
#include <cstring>

#include "basic/source/number_convert.h"
#include "platform/audio/audio_volume.h"
#include "sound/source/dsound/direct_sound8.h"

int32_t VolumeToAttenuation(float volume)
{
    // NaN is silence: cast to an integer it would be undefined.
    const float v = ClampNumber(volume, 0.0f, 1.0f, 0.0f);
    // Volume 0.5 gives -2250, or -22.5 dB; 0.04 gives about -4320, which is past the limit and
    // becomes kVolumeSilent.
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

// mBufferBytes must ask the member, not the parameter, which has been moved from by then; this
// relies on mBuffer being declared first.
cDirectSoundChannel::cDirectSoundChannel(cDirectSound8* device, cSndGroup* group, const cSndResourceHandle& resource,
                                         std::unique_ptr<platform::AudioBuffer> buffer)
    : cSndChannel(group, resource), mDevice(device), mBuffer(std::move(buffer)), mBufferBytes(mBuffer->Capacity())
{}

cDirectSoundChannel::~cDirectSoundChannel()
{
    // The buffer leaves the mixer first; the cursor's decoder and the
    // resource reference go with the members.
    mBuffer.reset();
}

void cDirectSoundChannel::ApplyVolume(float volume)
{
    // This level is kept apart from mVolume, so that Resume can restore a half-finished fade.
    mAppliedVolume = ClampNumber(volume, 0.0f, 1.0f, 0.0f);
    mBuffer->SetVolume(VolumeToAttenuation(mAppliedVolume));
}

bool cDirectSoundChannel::IsPlaying()
{
    return (mState == kPlaying || mSavedState == kPlaying) && mBuffer->IsPlaying();
}

void cDirectSoundChannel::Play()
{
    if (mState == kPaused && (mSavedState == kFadingIn || mSavedState == kPlaying)) {
        Resume();
        return;
    }
    cSoundDeviceLock lock(mDevice);
    cSndChannel::Rewind();
    mBuffer->Stop();
    mBuffer->SetPosition(0);
    // With nothing queued, the refill below takes the whole buffer as free and writes from offset
    // 0.
    mQueuedBytes = 0;
    mLastPosition = 0;
    RefillWhenActive();
    if (mCursor.loop) {
        ApplyVolume(0.0f);
        mFadeTimer = kFadeInTime;
        mState = kFadingIn;
    } else {
        ApplyVolume(mVolume);
        mState = kPlaying;
    }
    // A sound that fitted the buffer whole plays once; all else is a ring.
    mBuffer->Play(!(mCursor.end && !mCursor.loop));
}

void cDirectSoundChannel::Stop()
{
    mState = kStopped;
    mSavedState = kStopped;
    mCursor.end = true;
    mBuffer->Stop();
}

void cDirectSoundChannel::Pause()
{
    // A second pause would save kPaused over the state that Resume has to return to.
    if (mState == kPaused)
        return;
    mSavedState = mState;
    mState = kPaused;
    mBuffer->Stop();
}

void cDirectSoundChannel::Resume()
{
    if (mState != kPaused)
        return;
    ApplyVolume(mAppliedVolume);
    mState = mSavedState;
    mSavedState = kNew;
    // Only a channel that was sounding starts again: one paused before it
    // was played, or after it stopped, stays silent.
    if (mState == kFadingIn || mState == kPlaying || mState == kFadingOut)
        mBuffer->Play(true);
}

void cDirectSoundChannel::Rewind()
{
    cSndChannel::Rewind();
    mBuffer->Stop();
    mQueuedBytes = 0;
    mLastPosition = 0;
}

uint32_t cDirectSoundChannel::ReadInto(uint8_t* piece, uint32_t bytes)
{
    cSndSource* source = GetSource();
    if (!source || !piece || bytes == 0)
        return 0;
    // The cap keeps the count, which Refill adds to mQueuedBytes, within the locked piece.
    return std::min(source->Read(mCursor, piece, bytes), bytes);
}

void cDirectSoundChannel::FillSilence(uint32_t offset, uint32_t bytes)
{
    platform::AudioLockedRegion region;
    if (!mBuffer->Lock(offset, bytes, &region))
        return;
    // 8-bit PCM is unsigned: its silence is 0x80.
    const uint8_t zero = mBuffer->Format().bitsPerSample == 8 ? 0x80 : 0;
    if (region.first)
        std::memset(region.first, zero, region.firstBytes);
    if (region.second)
        std::memset(region.second, zero, region.secondBytes);
    mBuffer->Unlock(region, region.firstBytes, region.secondBytes);
}

void cDirectSoundChannel::Refill()
{
    const uint32_t position = mBuffer->GetPosition();
    uint32_t gap;
    if (mQueuedBytes == 0) {
        gap = mBufferBytes;
        mCursor.playedBytes = 0;
    } else {
        // The bytes played since the last refill, across the wrap if need be: in a buffer of 1000,
        // moving from 900 to 100 gives 1000 - 900 + 100 = 200. A full lap looks like no movement,
        // so refills must come more often than the buffer takes to play.
        gap = position >= mLastPosition ? position - mLastPosition : mBufferBytes - mLastPosition + position;
        mCursor.playedBytes += gap;
    }
    // Capped, since the play position may have run past the data into silence, and the unsigned
    // count would wrap below zero.
    mQueuedBytes -= std::min(gap, mQueuedBytes);

    uint32_t readFirst = 0;
    if (gap != 0 && !mCursor.end) {
        platform::AudioLockedRegion region;
        if (mBuffer->Lock(mLastPosition, gap, &region)) {
            readFirst = ReadInto(region.first, region.firstBytes);
            mQueuedBytes += readFirst;
            gap -= readFirst;
            uint32_t readSecond = 0;
            if (!mCursor.end && region.second) {
                readSecond = ReadInto(region.second, region.secondBytes);
                mQueuedBytes += readSecond;
                gap -= readSecond;
            }
            mBuffer->Unlock(region, readFirst, readSecond);
        }
    }
    if (mCursor.end && readFirst == 0 && mQueuedBytes == 0)
        Stop(); // the last data has played out
    // Continuing the example, if 50 of the 200 bytes were read, gap is 150 and start is (100 +
    // 1000 - 150) % 1000 = 950, just after the new data. Without the silence the ring would replay
    // old sound there.
    if (gap != 0) {
        // The unfilled rest ends at the play position.
        const uint32_t start =
            static_cast<uint32_t>((uint64_t(position) + mBufferBytes - gap % mBufferBytes) % mBufferBytes);
        FillSilence(start, gap);
    }
    mLastPosition = position;
}
