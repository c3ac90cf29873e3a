// The current store and the copies other threads work on.

#include "sources/game_progress.h"

#include "basic/source/win32/log.h"
#include "sources/game.h"

#include <utility>

cCurrentProgress cGameProgress::Current;

namespace {

// The stage the thread works in; null outside every stage.
thread_local cProgressStage* gThreadStage = nullptr;

} // namespace

cCurrentProgress::operator cGameProgress*() const
{
    if (const cProgressStage* stage = gThreadStage)
        return stage->GetWork();
    return Shared();
}

cCurrentProgress& cCurrentProgress::operator=(cGameProgress* store)
{
    mShared.store(store, std::memory_order_release);
    return *this;
}

// ---- stages

cProgressStage::cProgressStage()
{
    // Where the work is set up the store is that thread's own: the main
    // thread's shared one, or the copy of the stage it works in.
    cGameProgress* from = cGameProgress::Current;
    if (!from)
        return;
    mShared = cGameProgress::Current.Shared();
    mBefore = std::make_unique<cGameProgress>();
    mBefore->CopyContent(*from);
    mWork = std::make_unique<cGameProgress>();
    mWork->CopyContent(*from);
}

cProgressStage::~cProgressStage()
{
    if (gThreadStage == this)
        Leave();
}

void cProgressStage::Enter()
{
    mOuter = gThreadStage;
    gThreadStage = this;
}

void cProgressStage::Leave()
{
    gThreadStage = mOuter;
    mOuter = nullptr;
}

void cProgressStage::Commit()
{
    if (!mWork)
        return;
    cGameProgress* shared = cGameProgress::Current.Shared();
    if (shared && shared == mShared)
        shared->MergeChanges(*mBefore, *mWork);
    else
        CF_LOG_INFO("what a loader's build changed in the progress is dropped: the player changed meanwhile\n");
    // Taken again, a stage committed twice adds nothing twice.
    mBefore->CopyContent(*mWork);
    if (std::exchange(mSaveRequested, false))
        cGame::SaveProgress();
}

cProgressStage* cProgressStage::OfThisThread()
{
    return gThreadStage;
}
