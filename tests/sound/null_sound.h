#pragma once
// The sound service over a null output, for tests that drive the output
// clock and the refill passes themselves, and sound resources over bytes.

#include <memory>
#include <string>
#include <vector>

#include "basic/source/win32/memory_stream.h"
#include "platform/audio/null_audio_device.h"
#include "resource_man/source/data_accessor.h"
#include "sound/source/dsound/direct_sound8.h"
#include "sound/source/dsound/snd.h"
#include "sound/source/dsound/snd_resource.h"
#include "tests/sound/sound_fixtures.h"

namespace sound_test {

inline constexpr uint32_t kOutputRate = 44100;
// One refill period of output frames.
inline constexpr uint32_t kPassFrames = kOutputRate * cDirectSound8::kRefillPeriodMs / 1000;

// A resource's bytes held in memory, read through the accessor's stream.
class MemoryAccessor : public cDataAccessor {
public:
    explicit MemoryAccessor(const std::vector<uint8_t>& bytes)
    {
        mStream.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
        mStream.Seek(0, cDataStream::kSeekBegin);
    }
    cCriticalSection* GetLock() override { return &mLock; }
    cDataStream* GetStream() override { return &mStream; }
    bool CopyTo(cMemoryStream& out) override
    {
        mStream.Seek(0, cDataStream::kSeekBegin);
        out.LoadFrom(mStream);
        return out.GetSize() != 0;
    }

private:
    cCriticalSection mLock;
    cMemoryStream mStream;
};

// The process's sound service, made once over a null output with its
// refill thread stopped.
struct NullSound {
    cSnd* snd = nullptr;
    platform::NullAudioDevice* output = nullptr;

    // Plays one refill period of output, then runs one refill pass; returns
    // what the output mixed (stereo).
    std::vector<int16_t> Pass()
    {
        std::vector<int16_t> mixed = output->Advance(kPassFrames);
        snd->StreamStep();
        return mixed;
    }
};

inline NullSound& GetNullSound()
{
    static NullSound gSound = [] {
        NullSound made;
        SetSoundOutputFactory([&made] {
            auto device = std::make_unique<platform::NullAudioDevice>(kOutputRate, 2);
            made.output = device.get();
            return std::unique_ptr<platform::AudioDevice>(std::move(device));
        });
        made.snd = cSnd::GetInstance();
        made.snd->GetDevice()->StopThread();
        SetSoundOutputFactory({});
        return made;
    }();
    return gSound;
}

// A sound resource over bytes with a handle on it. Its destruction removes
// every channel of the null service first: channels hold the resource.
class TestSound {
public:
    TestSound(const std::string& name, const std::vector<uint8_t>& bytes)
        : mSound(GetNullSound()),
          mResource(std::make_unique<cSndResource>(cNameId(name), std::make_unique<MemoryAccessor>(bytes)))
    {
        mHandle.Assign(name);
    }
    ~TestSound()
    {
        mSound.snd->GetEffects().RemoveAll();
        mSound.snd->GetMusic().RemoveAll();
        mHandle.Reset();
    }
    TestSound(const TestSound&) = delete;
    TestSound& operator=(const TestSound&) = delete;

    const cSndResourceHandle& Handle() const { return mHandle; }
    cSndResource* Resource() const { return mResource.get(); }

private:
    // First: a resource made before the service would start it on the
    // default output instead of the null one.
    NullSound& mSound;
    std::unique_ptr<cSndResource> mResource;
    cSndResourceHandle mHandle;
};

// Mono 16-bit samples, never 0, repeating only every 30011 frames.
inline std::vector<int16_t> Pattern(size_t frames)
{
    std::vector<int16_t> out(frames);
    for (size_t i = 0; i < frames; ++i)
        out[i] = static_cast<int16_t>((i * 37) % 30011 + 100);
    return out;
}

// A mono 44100 Hz WAV whose playable PCM (after the 4 bytes the reader
// skips) is Pattern(frames).
inline std::vector<uint8_t> PatternWav(size_t frames)
{
    std::vector<int16_t> samples(2, 0);
    const auto pattern = Pattern(frames);
    samples.insert(samples.end(), pattern.begin(), pattern.end());
    return WavFile(platform::MakePcmFormat(1, kOutputRate, 16), AsBytes(samples));
}

} // namespace sound_test
