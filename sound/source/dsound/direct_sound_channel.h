#pragma once
// A channel played through one output buffer: the whole sound when it fits
// in 3 seconds, else a 3-second ring that the device thread refills.

#include <cstdint>
#include <memory>

#include "platform/audio/audio_buffer.h"
#include "sound/source/dsound/snd_channel.h"

class cDirectSound8;

// Attenuation in hundredths of a decibel for a volume: linear over 45 dB,
// silent below -43 dB. Single precision, so 0.1 gives -4050.
int32_t VolumeToAttenuation(float volume);

class cDirectSoundChannel : public cSndChannel {
public:
    // Null when the resource has no source or the device makes no buffer.
    static std::unique_ptr<cDirectSoundChannel> Create(cDirectSound8* device, cSndGroup* group,
                                                       const cSndResourceHandle& resource);
    ~cDirectSoundChannel() override;

    void ApplyVolume(float volume) override;
    void Refill() override;
    bool IsPlaying() override;
    void Play() override;
    void Stop() override;
    void Pause() override;
    void Resume() override;
    void Rewind() override;

    platform::AudioBuffer* GetBuffer() const { return mBuffer.get(); }
    uint32_t GetBufferBytes() const { return mBufferBytes; }
    uint32_t GetQueuedBytes() const { return mQueuedBytes; }
    float GetAppliedVolume() const { return mAppliedVolume; }

private:
    cDirectSoundChannel(cDirectSound8* device, cSndGroup* group, const cSndResourceHandle& resource,
                        std::unique_ptr<platform::AudioBuffer> buffer);
    // Reads the source into a locked piece; returns the bytes written.
    uint32_t ReadInto(uint8_t* piece, uint32_t bytes);
    void FillSilence(uint32_t offset, uint32_t bytes);

    cDirectSound8* mDevice;
    std::unique_ptr<platform::AudioBuffer> mBuffer;
    uint32_t mBufferBytes = 0;
    uint32_t mQueuedBytes = 0;  // written and not yet played
    uint32_t mLastPosition = 0; // play position at the last refill: where the written data ends
    float mAppliedVolume = 1.0f;
};
