#pragma once

#include "game_scene/source/window.h"

#include <vector>

// A modal window that shows a queue of windows one after another (logo
// sequences, the form start mode). The next window starts appearing while
// the previous one is still disappearing; a fresh primary click skips the
// current one. When the queue runs out the sequence hides, raises
// "on_main_menu" with itself and is deleted by its parent once hidden.
class cMainMenuBase : public cModalWindow {
public:
    // Made without a parent; joining the parent is queued for the next scene
    // update.
    cMainMenuBase(cNameId name, cSceneObject* parent);
    ~cMainMenuBase() override;

    bool ProcessInput() override;
    void Update(float dt) override;
    // Working at once (and staying so until it hides itself), then the first
    // queued window; with none, the sequence hides in the same call.
    void Show() override;
    // Only while visible and appearing or working.
    void Hide() override;

    // Appends a window built from the scene description of that name, with
    // the sound of the same name; nothing without a description.
    void OpenWindow(cNameId name);
    const std::vector<cWindow*>& GetQueue() const { return mQueue; }

private:
    // Drops entries that are no longer children: a window hidden while a
    // message box holds the sequence deletes itself before it leaves the
    // queue.
    void PruneQueue();
    void ShowFront();

    std::vector<cWindow*> mQueue; // children of the sequence, owned by the tree
    bool mFrontShown = false;     // the first entry has been shown
};
