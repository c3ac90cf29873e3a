#include "sound/source/dsound/direct_sound8.h"

#include <algorithm>
#include <chrono>

#include "basic/source/win32/log.h"
#include "basic/source/win32/win32_data.h"
#include "sound/source/dsound/direct_sound_channel.h"
#include "sound/source/dsound/silent_output.h"

namespace {

std::mutex g_outputFactoryMutex;
SoundOutputFactory g_outputFactory;  // guarded by g_outputFactoryMutex

} // namespace

void SetSoundOutputFactory(SoundOutputFactory factory)
{
    std::lock_guard<std::mutex> guard(g_outputFactoryMutex);
    g_outputFactory = std::move(factory);
}

std::unique_ptr<cSoundDevice> CreateSoundDevice(std::function<void()> refillPass)
{
    SoundOutputFactory factory;
    {
        std::lock_guard<std::mutex> guard(g_outputFactoryMutex);
        factory = g_outputFactory;
    }
    std::unique_ptr<platform::AudioDevice> output = factory ? factory() : cWin32Data::Platform().CreateAudioDevice();
    if (!factory && (!output || !output->IsReady())) {
        // No sound card (a container, a server): the game plays silently.
        CF_LOG_INFO("no sound device: playing silently\n");
        output = std::make_unique<cSilentOutput>();
    }
    return std::make_unique<cDirectSound8>(std::move(output), std::move(refillPass));
}

cDirectSound8::cDirectSound8(std::unique_ptr<platform::AudioDevice> output, std::function<void()> refillPass)
    : m_output(std::move(output)), m_refillPass(std::move(refillPass))
{
    if (!m_output || !m_output->IsReady()) {
        CF_LOG_ERROR("cDirectSound::Intialize failed\n");
        return;
    }
    // The primary output runs from now on; buffers sound once they play.
    m_output->StartOutput();
}

cDirectSound8::~cDirectSound8()
{
    StopThread();
    m_output.reset();
}

bool cDirectSound8::IsReady()
{
    return m_output && m_output->IsReady();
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
    const uint64_t ring = uint64_t(format.sampleRate) * format.blockAlign * kRingSeconds;
    const uint64_t bytes = std::min<uint64_t>(source.GetLength(), ring);
    return m_output->CreateBuffer(format, static_cast<uint32_t>(std::min<uint64_t>(bytes, UINT32_MAX)));
}

void cDirectSound8::StartThread()
{
    {
        std::lock_guard<std::mutex> guard(m_wakeMutex);
        m_stopping = false;
    }
    Start();
}

void cDirectSound8::StopThread()
{
    {
        std::lock_guard<std::mutex> guard(m_wakeMutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    Stop();
}

void cDirectSound8::Pump()
{
    std::lock_guard<std::mutex> guard(m_pumpMutex);
    if (auto* silent = dynamic_cast<cSilentOutput*>(m_output.get()))
        silent->CatchUp();
    if (m_refillPass)
        m_refillPass();
}

bool cDirectSound8::Step()
{
    Pump();
    std::unique_lock<std::mutex> guard(m_wakeMutex);
    m_wake.wait_for(guard, std::chrono::milliseconds(kRefillPeriodMs), [this] { return m_stopping; });
    return !m_stopping;
}
