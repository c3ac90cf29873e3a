#pragma once
// A window showing one scene description that hides itself on a press and
// is deleted once hidden: a comic page. Built on a loader thread.

#include "game_scene/source/window.h"

class cClickCloseWindow : public cModalWindow {
public:
    // Applies the description of that name.
    cClickCloseWindow(cNameId name, cSceneObject* parent);

    // A fresh primary press hides the window unless it is leaving already.
    bool ProcessInput() override;
};
