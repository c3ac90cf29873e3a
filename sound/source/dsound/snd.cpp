#include "sound/source/dsound/snd.h"

#include "basic/source/win32/win32_data.h"
#include "sound/source/dsound/data_window.h"
#include "sound/source/dsound/direct_sound8.h"
#include "sound/source/dsound/snd_resource.h"

cSnd::cSnd()
{
    RegisterSoundKind();
    m_device = CreateSoundDevice([this] { StreamStep(); });
    RegisterDecoders();
    m_listener = MakeMethodFunctor<void(bool)>(this, &cSnd::OnActivate);
    cWin32Data::GetInstance()->AddListener(m_listener);
    // Destroyed before the services made above: the refill thread reads
    // sounds the resource manager's containers delete when it goes.
    MoveServiceToBack(this);
}

cSnd::~cSnd()
{
    if (cWin32Data::IsCreated())
        cWin32Data::GetInstance()->RemoveListener(m_listener);
    if (m_device)
        m_device->StopThread();
    m_device.reset();
    // The groups go next, with their channels.
}

void cSnd::OnCreate()
{
    m_device->StartThread();
}

void cSnd::RegisterDecoders()
{
    m_factories = StandardSndDecoders();
}

std::unique_ptr<cSndSource> cSnd::CreateSource(cDataWindow& window)
{
    return CreateSndSource(m_factories, window);
}

void cSnd::Update(float seconds)
{
    if (!IsActive())
        return;
    m_music.Update(seconds);
    m_effects.Update(seconds);
}

void cSnd::StreamStep()
{
    if (!IsActive())
        return;
    cSoundDeviceLock lock(m_device.get());
    m_music.Refill();
    m_effects.Refill();
}

void cSnd::OnActivate(bool active)
{
    m_active.store(active, std::memory_order_release);
    m_music.OnActivate(active);
    m_effects.OnActivate(active);
}
