#include "game_scene/source/scene_loader_base.h"

#include <atomic>

namespace {

// Raised on the constructing thread, lowered on the destroying one, read on
// the main thread.
std::atomic<int> gLoaders{0};
std::atomic<int> gIndicatorRequests{0};

} // namespace

cSceneLoaderBase::cSceneLoaderBase(bool showIndicator) : mShowIndicator(showIndicator)
{
    gLoaders.fetch_add(1, std::memory_order_acq_rel);
    if (mShowIndicator)
        gIndicatorRequests.fetch_add(1, std::memory_order_acq_rel);
}

cSceneLoaderBase::~cSceneLoaderBase()
{
    Stop();
    // The indicator goes first: whoever sees loading end sees it gone.
    if (mShowIndicator)
        gIndicatorRequests.fetch_sub(1, std::memory_order_acq_rel);
    gLoaders.fetch_sub(1, std::memory_order_acq_rel);
}

bool cSceneLoaderBase::IsLoading()
{
    return gLoaders.load(std::memory_order_acquire) > 0;
}

bool cSceneLoaderBase::IsIndicatorShown()
{
    return gIndicatorRequests.load(std::memory_order_acquire) > 0;
}
