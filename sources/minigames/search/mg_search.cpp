/*
 * Lets the player drag a group of figures about and click them near the middle of the screen. A
 * press tests for a hit and also sets the start of a drag; while the button is down, each input
 * call moves the group by the mouse's latest movement. Found figures leave the list, and the next
 * update wins when it is empty.
 */
#include "sources/minigames/search/mg_search.h"

#include "game_scene/source/game_scene.h"
#include "graphics/source/directx/win32_input.h"
#include "sources/input_codes.h"
#include "sources/game_text.h"
#include "sources/minigames/mini_game_registry.h"
#include "sources/minigames/missing_part.h"
#include "sources/objects/mouse_box.h"

#include <algorithm>
#include <cmath>
#include <string>

cMgSearch::cMgSearch(cNameId name, cSceneObject* parent) : cMiniGame(name, parent, false)
{
    // A figure that is not found is left out of the list, so winning does not wait for it.
    for (int n = 1; n <= 12; ++n)
        if (cSceneObject* figure = FindNeededPath(*this, "group\\figure" + std::to_string(n)))
            mTargets.push_back(figure);
    if (cSceneObject* figure = FindNeededPath(*this, "group\\vatrec"))
        mTargets.push_back(figure);
    ShowStartText(std::string());
}

cVector3 cMgSearch::MousePoint() const
{
    return cGameScene::GetInstance()->GetMouseRay().origin;
}

bool cMgSearch::ProcessInput()
{
    const cVector3 mouse = MousePoint();
    if (IsMousePressed()) {
        mLastMouse = mouse;
        if (std::fabs(mouse.x - 512.0f) < kReach && std::fabs(mouse.y - 384.0f) < kReach) {
            // One press finds at most one figure: where boxes overlap, the earlier in the list.
            auto hit = std::find_if(mTargets.begin(), mTargets.end(), IsMouseOverBox);
            if (hit != mTargets.end()) {
                cSceneObject* figure = *hit;
                figure->PlayAnimation(cNameId("anim_" + figure->GetName().GetString()));
                // The erase invalidates hit, hence the copied pointer above; the size read below
                // is already the new count.
                mTargets.erase(hit);
                // The count is part of the key: "more12" down to "more0".
                ShowGameText(GetTypeName(), "mg_start", "more" + std::to_string(mTargets.size()), std::string());
            }
        }
    }
    cSceneObject* group = FindChild("group");
    if (group && cWin32Input::GetInstance()->GetState(kMouseDevice).current[0] != 0) {
        const cVector3 delta = {mouse.x - mLastMouse.x, mouse.y - mLastMouse.y, mouse.z - mLastMouse.z};
        mLastMouse = mouse;
        cMatrix world = group->GetTransform().GetWorldMatrix();
        cVector3 at = world.GetTranslation();
        // The last mouse point advances even when the group is stopped at a limit, so dragging
        // back moves it at once: from 2550, a move of 30 stops at 2560, and 5 back gives 2555.
        at = {std::clamp(at.x + delta.x, 1160.0f, 2560.0f), std::clamp(at.y + delta.y, 440.0f, 1360.0f),
              at.z + delta.z};
        world.SetTranslation(at);
        group->GetTransform().SetWorldMatrix(world);
    }
    return cWindow::ProcessInput();
}

void cMgSearch::Update(float dt)
{
    if (mTargets.empty() && !mWon) {
        Win();
        mWon = true;
    }
    cWindow::Update(dt);
}
