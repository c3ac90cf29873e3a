#include "game_scene/source/scene_loader_base.h"

#include <atomic>

namespace {

// Set on the constructing thread, cleared on the destroying one, read on
// the main thread.
std::atomic<bool> gLoading{false};
std::atomic<int> gIndicatorRequests{0};

} // namespace

cSceneLoaderBase::cSceneLoaderBase(bool showIndicator) : mShowIndicator(showIndicator)
{
    gLoading.store(true, std::memory_order_release);
    if (mShowIndicator)
        gIndicatorRequests.fetch_add(1, std::memory_order_acq_rel);
}

void cSceneLoaderBase::OnFinish()
{
    delete this;
}

cSceneLoaderBase::~cSceneLoaderBase()
{
    Stop();
    gLoading.store(false, std::memory_order_release);
    if (mShowIndicator)
        gIndicatorRequests.fetch_sub(1, std::memory_order_acq_rel);
}

bool cSceneLoaderBase::IsLoading()
{
    return gLoading.load(std::memory_order_acquire);
}

bool cSceneLoaderBase::IsIndicatorShown()
{
    return gIndicatorRequests.load(std::memory_order_acquire) > 0;
}
