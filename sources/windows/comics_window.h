#pragma once
// Plays the comic pages queued in the progress store's comicsPages one
// after the other, each a click-close page built on a loader thread as a
// child of this window, and raises "on_end_comics" when none is left.
// Deleted once hidden. Main thread only.

#include "game_scene/source/window.h"
#include "sources/location/scene_object_link.h"

#include <string>

class cComicsWindow : public cModalWindow {
public:
    cComicsWindow(cNameId name, cSceneObject* parent);

    // The window's update, then the next page once the last one has gone.
    void Update(float dt) override;
    // A page lies over the interface and hides what is under it from the
    // first frame it is drawn in, whatever its own fade.
    void Collect(cRenderList& list, const cRenderContext** context) override;

    const std::string& GetCurrentPage() const { return mCurrentPage; }
    const cSceneObjectLink& GetPageLink() const { return mPage; }

private:
    cSceneObjectLink mPage{cSceneObjectLink::Kind::kClickClose};
    std::string mCurrentPage; // the page shown last
};
