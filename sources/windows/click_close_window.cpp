/*
 * Hides on a fresh left press in any state but kDisappearing, then lets the base window process
 * the same input.
 */
#include "sources/windows/click_close_window.h"

#include "game_scene/source/screen_helpers.h"
#include "graphics/source/directx/win32_input.h"
#include "sources/input_codes.h"

cClickCloseWindow::cClickCloseWindow(cNameId name, cSceneObject* parent) : cModalWindow(name, parent)
{
    ApplyOwnDescription(*this);
    SetDeleteWhenHidden(true);
}

bool cClickCloseWindow::ProcessInput()
{
    if (GetState() != kDisappearing && cWin32Input::GetInstance()->IsKeyPressed(kMouseLeft))
        Hide();
    return cModalWindow::ProcessInput();
}
