#pragma once
// The player's diary: a book whose pages turn with its "left" and "right"
// buttons and which closes with "exit", calling the location's
// "onCloseDiary". Page p turns forward with the clip "left<p>" and back
// with "right<p>"; the pages written so far are the variable "day" of
// "window_diary". The diary link keeps the window, so the page stays
// until it is built again. Main thread only.

#include "game_scene/source/window.h"

class cDiaryWindow : public cModalWindow {
public:
    cDiaryWindow(cNameId name, cSceneObject* parent);

    // Page turning by mouse; false lets the press reach the children.
    bool ProcessInput() override;
    // The page sound, then the window's hide.
    void Hide() override;

    void PageBack();
    void PageForward();
    void OnExit(cSceneObject* sender);

    int32_t GetPage() const { return mPage; }

private:
    int32_t mPage = 1;
    cSceneObject* mLeft = nullptr;  // borrowed
    cSceneObject* mRight = nullptr; // borrowed
};
