/*
 * Ties the sound service together: the constructor makes the device and decoders and starts
 * listening for activation, OnCreate starts the refill thread, and from then on Update runs the
 * fades while StreamStep, on the device's thread, refills both groups. The one flag mActive gates
 * both paths.
 */
#include "sound/source/dsound/snd.h"

#include "basic/source/win32/win32_data.h"
#include "sound/source/dsound/data_window.h"
#include "sound/source/dsound/direct_sound8.h"
#include "sound/source/dsound/snd_resource.h"

cSnd::cSnd()
{
    RegisterSoundKind();
    mDevice = CreateSoundDevice([this] { StreamStep(); });
    RegisterDecoders();
    mListener = MakeMethodFunctor<void(bool)>(this, &cSnd::OnActivate);
    cWin32Data::GetInstance()->AddListener(mListener);
    // Destroyed before the services made above: the refill thread reads
    // sounds the resource manager's containers delete when it goes.
    MoveServiceToBack(this);
}

cSnd::~cSnd()
{
    if (cWin32Data::IsCreated())
        cWin32Data::GetInstance()->RemoveListener(mListener);
    // The thread must end before the reset, because StreamStep uses mDevice and the groups.
    if (mDevice)
        mDevice->StopThread();
    mDevice.reset();
    // The groups go next, with their channels.
}

void cSnd::OnCreate()
{
    mDevice->StartThread();
}

void cSnd::RegisterDecoders()
{
    mFactories = StandardSndDecoders();
}

std::unique_ptr<cSndSource> cSnd::CreateSource(cDataWindow& window)
{
    return CreateSndSource(mFactories, window);
}

void cSnd::Update(float seconds)
{
    if (!IsActive())
        return;
    mMusic.Update(seconds);
    mEffects.Update(seconds);
}

void cSnd::StreamStep()
{
    if (!IsActive())
        return;
    cSoundDeviceLock lock(mDevice.get());
    mMusic.Refill();
    mEffects.Refill();
}

void cSnd::OnActivate(bool active)
{
    // Set before the groups are told, so a refill pass that begins meanwhile already sees the new
    // state.
    mActive.store(active, std::memory_order_release);
    mMusic.OnActivate(active);
    mEffects.OnActivate(active);
}
