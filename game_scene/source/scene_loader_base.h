#pragma once

#include "basic/source/win32/thread.h"

// Base of the worker threads that build windows and locations in the
// background. Step runs on the worker thread: it builds its object outside
// the live tree and hands it over with cGameScene::QueueSetParent, whose
// handler runs on the main thread at the next scene update. The derived
// constructor starts the thread once its own members are set.
//
// A loader never deletes itself: its owner does, and the destructor waits
// for the thread. Loaders that hand an object over are owned by the scene
// (cGameScene::AdoptLoader), which deletes them after the hand-over.
//
// Loading lasts while any loader lives: from the first one's construction
// to the last one's destruction. The indicator is a count of the live
// loaders that asked for it; the engine draws no indicator window of its
// own, game code may show one while IsIndicatorShown is true.
class cSceneLoaderBase : public cThread {
public:
    static constexpr const char* kThreadName = "cSceneLoaderBase";

    explicit cSceneLoaderBase(bool showIndicator);
    // Stops the thread (a derived loader stops it in its own destructor
    // first), then leaves the count of running loaders and drops the indicator.
    ~cSceneLoaderBase() override;

    static bool IsLoading();
    static bool IsIndicatorShown();

private:
    bool mShowIndicator;
};
