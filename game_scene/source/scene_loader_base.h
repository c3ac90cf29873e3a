#pragma once

#include "basic/source/win32/thread.h"

// Base of the worker threads that build windows and locations in the
// background. Step runs on the worker thread: it builds its object outside
// the live tree and hands it over with cGameScene::QueueSetParent, whose
// handler runs on the main thread at the next scene update. The derived
// constructor starts the thread once its own members are set.
//
// The loading flag reads true from a loader's construction to its
// destruction. It is a flag, not a count: with two loaders alive the first
// one destroyed clears it. The indicator is a count of the live loaders that
// asked for it; the engine draws no indicator window of its own, game code
// may show one while IsIndicatorShown is true.
class cSceneLoaderBase : public cThread {
public:
    static constexpr const char* kThreadName = "cSceneLoaderBase";

    explicit cSceneLoaderBase(bool showIndicator);
    // Worker thread, after the loop: deletes the loader. A derived loader
    // may replace it and delete itself elsewhere (from its hand-over
    // handler, for example).
    void OnFinish() override;
    // Stops the thread (a derived loader stops it in its own destructor
    // first), then clears the loading flag and drops the indicator.
    ~cSceneLoaderBase() override;

    static bool IsLoading();
    static bool IsIndicatorShown();

private:
    bool mShowIndicator;
};
