/*
 * Chooses an audio output and keeps it supplied. CreateSoundDevice hands the output to a
 * cDirectSound8, which starts it. Once StartThread has run, each Step pumps and then sleeps until
 * the period ends or StopThread wakes it. Pump may also be called directly, and its mutex keeps
 * passes from overlapping.
 */
#include "sound/source/dsound/direct_sound8.h"

#include <algorithm>
#include <chrono>

#include "basic/source/win32/log.h"
#include "basic/source/win32/win32_data.h"
#include "sound/source/dsound/direct_sound_channel.h"
#include "sound/source/dsound/clocked_output.h"

namespace {

std::mutex gOutputFactoryMutex;
SoundOutputFactory gOutputFactory; // guarded by gOutputFactoryMutex

} // namespace

void SetSoundOutputFactory(SoundOutputFactory factory)
{
    std::lock_guard<std::mutex> guard(gOutputFactoryMutex);
    gOutputFactory = std::move(factory);
}

std::unique_ptr<cSoundDevice> CreateSoundDevice(std::function<void()> refillPass)
{
    SoundOutputFactory factory;
    {
        std::lock_guard<std::mutex> guard(gOutputFactoryMutex);
        // Copied so that the factory runs outside the lock and may itself call
        // SetSoundOutputFactory.
        factory = gOutputFactory;
    }
    std::unique_ptr<platform::AudioDevice> output = factory ? factory() : cWin32Data::Platform().CreateAudioDevice();
    // Only the platform's output is replaced; a factory's null or unready one reaches the device,
    // which logs an error.
    if (!factory && (!output || !output->IsReady())) {
        // No sound card (a container, a server): the game plays silently.
        CF_LOG_INFO("no sound device: playing silently\n");
        output = std::make_unique<cClockedOutput>();
    }
    return std::make_unique<cDirectSound8>(std::move(output), std::move(refillPass));
}

cDirectSound8::cDirectSound8(std::unique_ptr<platform::AudioDevice> output, std::function<void()> refillPass)
    : mOutput(std::move(output)), mRefillPass(std::move(refillPass))
{
    if (!mOutput || !mOutput->IsReady()) {
        CF_LOG_ERROR("cDirectSound::Intialize failed\n");
        return;
    }
    // The primary output runs from now on; buffers sound once they play.
    mOutput->StartOutput();
}

cDirectSound8::~cDirectSound8()
{
    // The thread's pump uses the output, so the thread ends first.
    StopThread();
    mOutput.reset();
}

bool cDirectSound8::IsReady()
{
    return mOutput && mOutput->IsReady();
}

std::unique_ptr<cSndChannel> cDirectSound8::CreateChannel(cSndGroup* group, const cSndResourceHandle& resource)
{
    return cDirectSoundChannel::Create(this, group, resource);
}

std::unique_ptr<platform::AudioBuffer> cDirectSound8::CreateBuffer(cSndSource& source)
{
    if (!IsReady())
        return nullptr;
    const platform::PcmFormat& format = source.GetFormat().header;
    // Widened to 64 bits before multiplying. At 44100 Hz and 4 bytes a frame the ring is 529200
    // bytes; a shorter sound gets just its length.
    const uint64_t ring = uint64_t(format.sampleRate) * format.blockAlign * kRingSeconds;
    const uint64_t bytes = std::min<uint64_t>(source.GetLength(), ring);
    return mOutput->CreateBuffer(format, static_cast<uint32_t>(std::min<uint64_t>(bytes, UINT32_MAX)));
}

void cDirectSound8::StartThread()
{
    {
        std::lock_guard<std::mutex> guard(mWakeMutex);
        // Left set by an earlier stop, it would make the first Step return false.
        mStopping = false;
    }
    Start();
}

void cDirectSound8::StopThread()
{
    {
        std::lock_guard<std::mutex> guard(mWakeMutex);
        // Set under the mutex Step waits with, so the wake cannot slip in between its check and
        // its sleep.
        mStopping = true;
    }
    mWake.notify_all();
    Stop();
}

void cDirectSound8::Pump()
{
    std::lock_guard<std::mutex> guard(mPumpMutex);
    if (auto* clocked = dynamic_cast<cClockedOutput*>(mOutput.get()))
        clocked->CatchUp();
    if (mRefillPass)
        mRefillPass();
}

bool cDirectSound8::Step()
{
    Pump();
    std::unique_lock<std::mutex> guard(mWakeMutex);
    mWake.wait_for(guard, std::chrono::milliseconds(kRefillPeriodMs), [this] { return mStopping; });
    return !mStopping;
}
