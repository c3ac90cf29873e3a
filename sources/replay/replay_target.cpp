#include "sources/replay/replay_target.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game_scene/source/camera_object.h"
#include "game_scene/source/game_scene.h"
#include "game_scene/source/window.h"
#include "graphics/source/directx/camera.h"
#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/matrix.h"
#include "sources/game.h"
#include "sources/location/game_location.h"
#include "sources/minigames/mini_game.h"

namespace {

// The shown windows, locations aside, the one drawn over the others first
// (a later child wins a tie, as it is drawn later).
std::vector<cWindow*> ShownWindows()
{
    std::vector<cWindow*> shown;
    for (cSceneObject* child : cGameScene::GetInstance()->GetCamera()->GetChildList().GetChildren()) {
        auto* window = dynamic_cast<cWindow*>(child);
        if (window && !dynamic_cast<cGameLocation*>(window) && window->IsShown())
            shown.push_back(window);
    }
    std::reverse(shown.begin(), shown.end());
    std::stable_sort(shown.begin(), shown.end(),
                     [](const cWindow* a, const cWindow* b) { return a->GetSort() > b->GetSort(); });
    return shown;
}

cVector3 CentreOf(cSceneObject& object)
{
    cCollision& collision = object.GetCollision();
    collision.UpdateWorldBox();
    const cBoundingBox& box = collision.GetWorldBox();
    if (!box.IsEmpty())
        return box.GetCenter();
    const cMatrix& world = object.GetTransform().GetWorldMatrix();
    return cVector3{world.m[3][0], world.m[3][1], world.m[3][2]};
}

} // namespace

namespace {

// Every object named `name` in the subtree that is visible with every parent
// up to the root, in depth-first order.
void CollectVisibleObjects(cSceneObject* root, const std::string& name, std::vector<cSceneObject*>& found)
{
    if (!root || !root->IsVisible())
        return;
    if (root->GetName().GetString() == name)
        found.push_back(root);
    for (cSceneObject* child : root->GetChildList().GetChildren())
        CollectVisibleObjects(child, name, found);
}

} // namespace

cSceneObject* FindVisibleObject(cSceneObject* root, const std::string& name)
{
    std::vector<cSceneObject*> found;
    CollectVisibleObjects(root, name, found);
    return found.empty() ? nullptr : found.front();
}

cReplayTargetResult FindReplayTarget(const std::string& name, int32_t& clientX, int32_t& clientY)
{
    // A minigame covers the interface, whose buttons share its names ("skip").
    std::vector<cSceneObject*> candidates;
    CollectVisibleObjects(cMiniGame::Current, name, candidates);
    for (cWindow* window : ShownWindows())
        CollectVisibleObjects(window, name, candidates);
    cGame* game = cGame::GetGame();
    if (cGameLocation* location = game ? game->GetCurrentLocation() : nullptr) {
        cSceneObject* zoom = location->GetInnermostZoom();
        CollectVisibleObjects(zoom, name, candidates);
        if (zoom != location)
            CollectVisibleObjects(location, name, candidates);
    }
    if (candidates.empty())
        return cReplayTargetResult::kNotShown;

    const cCamera* camera = cDirectGraphics::GetInstance()->GetCurrentCamera();
    if (!camera)
        camera = &cGameScene::GetInstance()->GetCamera()->GetCamera();
    const platform::Viewport& viewport = cDirectGraphics::Globals().viewport;
    bool first = true;
    for (cSceneObject* object : candidates) {
        const cVector3 screen =
            Vec3Project(CentreOf(*object), viewport, camera->GetProjection(), camera->GetView(), cMatrix::Identity());
        const int32_t x = int32_t(std::lround(screen.x));
        const int32_t y = int32_t(std::lround(screen.y));
        // A panel waiting off the screen for its slide in keeps its buttons
        // visible; only what lies in the frame can be clicked.
        const bool inFrame = x >= int32_t(viewport.x) && x < int32_t(viewport.x + viewport.width) &&
                             y >= int32_t(viewport.y) && y < int32_t(viewport.y + viewport.height);
        if (inFrame || first) {
            clientX = x;
            clientY = y;
        }
        if (inFrame)
            return cReplayTargetResult::kFound;
        first = false;
    }
    return cReplayTargetResult::kOffTheScreen;
}
